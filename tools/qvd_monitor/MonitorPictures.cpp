/*
 * Draws the program's pictures in code with PictureKit: a 32 x 32 icon, and two sets of 16 x 16
 * status images. The two sets differ only in shape, discs for the breakers and squares for the
 * subfeeds. Each set is the four status colours filled in order, then a hollow grey outline for
 * the stale state.
 */
#include "MonitorPictures.h"

#include "PictureKit.h"

#include <wx/dc.h>

namespace qvd_monitor {

namespace {

constexpr int kImage = 16;
constexpr int kIcon = 32;

// Load, warning, alarm, idle.
const wxColour kStatusColours[] = {wxColour(0, 170, 0), wxColour(240, 220, 0), wxColour(220, 0, 0),
                                   wxColour(150, 150, 150)};
const wxColour kStaleOutline(150, 150, 150);

// Returns five bitmaps on white: one filled shape per entry of kStatusColours, then the stale
// outline. The disc is inset 2 px and so is 12 x 12; the square is inset 3 px and so is 10 x 10.
std::vector<wxBitmap> StatusImages(bool disc)
{
    const auto shape = [disc](wxDC& dc) {
        if (disc)
            dc.DrawEllipse(2, 2, kImage - 4, kImage - 4);
        else
            dc.DrawRectangle(3, 3, kImage - 6, kImage - 6);
    };
    std::vector<wxBitmap> images;
    for (const wxColour& colour : kStatusColours)
        images.push_back(PictureKit::Draw(kImage, kImage, *wxWHITE, [&](wxDC& dc) {
            // ChangeLightness(60) darkens the colour, so each shape gets a darker rim of its own
            // hue; the red (220, 0, 0), for example, is outlined in a deeper red.
            dc.SetPen(wxPen(colour.ChangeLightness(60)));
            dc.SetBrush(wxBrush(colour));
            shape(dc);
        }));
    images.push_back(PictureKit::Draw(kImage, kImage, *wxWHITE, [&](wxDC& dc) {
        dc.SetPen(wxPen(kStaleOutline));
        // With no fill, the stale shape stays white inside, which sets it apart from the filled
        // grey of idle.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        shape(dc);
    }));
    return images;
}

} // namespace

wxBitmap ProgramBitmap()
{
    // A panel face with a meter needle: the program watches live readings.
    return PictureKit::Draw(kIcon, kIcon, wxColour(0, 64, 128), [](wxDC& dc) {
        dc.SetPen(wxPen(*wxWHITE, 2));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(4, 6, 24, 16);
        dc.SetPen(wxPen(wxColour(220, 0, 0), 2));
        dc.DrawLine(16, 20, 24, 10);
        dc.SetPen(wxPen(wxColour(0, 170, 0), 1));
        dc.SetBrush(wxBrush(wxColour(0, 170, 0)));
        dc.DrawEllipse(6, 24, 6, 6);
        dc.SetPen(wxPen(wxColour(240, 220, 0), 1));
        dc.SetBrush(wxBrush(wxColour(240, 220, 0)));
        dc.DrawEllipse(14, 24, 6, 6);
        dc.SetPen(wxPen(wxColour(220, 0, 0), 1));
        dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
        dc.DrawEllipse(22, 24, 6, 6);
    });
}

wxIcon ProgramIcon()
{
    wxIcon icon;
    // The icon is the same drawing as ProgramBitmap, copied into an icon.
    icon.CopyFromBitmap(ProgramBitmap());
    return icon;
}

std::vector<wxBitmap> BreakerImages() { return StatusImages(true); }

std::vector<wxBitmap> SubfeedImages() { return StatusImages(false); }

} // namespace qvd_monitor
