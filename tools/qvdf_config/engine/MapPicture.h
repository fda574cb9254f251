#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvdf_config {

class MapModel;

// The map's picture as a list of drawing steps in the coordinates of the
// drawing bitmap (three visible heights tall), in the order they are drawn.
// A drawing layer paints each step; nothing here touches a window.

struct MapColour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const MapColour& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Fixed sizes of the two layouts.
struct MapLayoutSize {
    int width;        // visible map width in pixels
    int height;       // visible map height in pixels
    int pictureWidth; // every slot picture
    int slotHeight;   // one slot of a picture
};
constexpr MapLayoutSize kLargeMap{475, 864, 125, 32};
constexpr MapLayoutSize kSmallMap{342, 648, 88, 24};

constexpr MapColour kMapBackground{192, 192, 192};
constexpr MapColour kMapBorder{64, 64, 64};
constexpr MapColour kSelectionFrame{240, 240, 120};
constexpr MapColour kSlotNumberText{0, 0, 0};
constexpr int kSelectionPen = 3;

enum class SlotPicture { Filler, OnePole, TwoPole, ThreePole };

struct MapDrawStep {
    enum Kind { Fill, Frame, Picture, Text };
    Kind kind = Fill;
    // Edges: left, top inclusive; right, bottom as the step needs them
    // (a fill and a picture end before them, a frame's lines lie on them).
    int left = 0, top = 0, right = 0, bottom = 0;
    MapColour colour;
    int pen = 1;                               // Frame
    SlotPicture picture = SlotPicture::Filler; // Picture
    bool mirrored = false;                     // Picture: right column, flipped left to right
    bool tinted = false;                       // Picture: under the mouse, tinted yellow
    std::string text;                          // Text: centred in the rectangle on one line
};

// The whole picture of the current panel and view.
std::vector<MapDrawStep> DescribeMap(const MapModel& map, const MapLayoutSize& size);
// The steps of one slot: nothing for a slot inside a run, else its picture
// and, when it is selected, the frame.
std::vector<MapDrawStep> DescribeSlot(const MapModel& map, const MapLayoutSize& size, int slot);

} // namespace qvdf_config
