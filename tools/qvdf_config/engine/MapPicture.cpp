/*
 * Turns the map model into a list of drawing steps with no window involved. DescribeMap gives the
 * background fill and border for the whole 3-screen picture, then one picture per occupied or free
 * slot of the current view, and slot numbers when a configuration is set. DescribeSlot gives the
 * steps for a single slot so it can be redrawn alone. AddSlot adds a selection frame after the
 * picture of the selected slot.
 */
#include "MapPicture.h"

#include "MapModel.h"

namespace qvdf_config {

namespace {

void AddSlot(const MapModel& map, const MapLayoutSize& size, int id, std::vector<MapDrawStep>& steps)
{
    const Slot& slot = map.SlotAt(id);
    // Only pole 0 draws; the rest of a run is covered by its head's taller picture.
    if (slot.Pole > 0)
        return;
    const MapCell cell = map.MapSlot(slot);
    const MapCell topLeft = map.CellToPixel(cell.Col, cell.Row);
    // A cell at pixel column or row 0, as MapSlot gives for an auxiliary position above 15, is not
    // drawn.
    if (topLeft.Col == 0 || topLeft.Row == 0)
        return;
    const SlotRef* ref = map.RefOf(id);
    MapDrawStep pic;
    pic.kind = MapDrawStep::Picture;
    int slots = 1;
    if (ref) {
        // A free slot keeps the step's default picture and is one slot tall; an occupied one is as
        // tall as its run, at most 3 slots.
        slots = ref->Count == 1 ? 1 : ref->Count == 2 ? 2 : 3;
        pic.picture = slots == 1 ? SlotPicture::OnePole : slots == 2 ? SlotPicture::TwoPole : SlotPicture::ThreePole;
        // Only breaker positions in the right column of a mirrored panel draw mirrored pictures.
        pic.mirrored = slot.Type == Slot::kBreakerPosition && slot.Row >= map.Half(map.CurrentPanel())
            && map.Mirrored(map.CurrentPanel());
    }
    pic.tinted = map.Hovered() == id;
    pic.left = topLeft.Col;
    pic.top = topLeft.Row;
    pic.right = pic.left + size.pictureWidth;
    pic.bottom = pic.top + slots * size.slotHeight;
    steps.push_back(pic);
    if (map.Selected() != id)
        return;
    MapDrawStep frame;
    frame.kind = MapDrawStep::Frame;
    frame.colour = kSelectionFrame;
    frame.pen = kSelectionPen;
    // The frame is pulled inside the picture by the pen width, so a thick pen stays within the
    // picture's bounds.
    frame.left = pic.left + 1;
    frame.top = pic.top + 1;
    frame.right = pic.right - (kSelectionPen - 1);
    frame.bottom = pic.bottom - (kSelectionPen - 1);
    steps.push_back(frame);
}

void AddSlotNumber(const MapModel& map, int position, std::vector<MapDrawStep>& steps)
{
    const int panel = map.CurrentPanel();
    Slot slot;
    slot.Type = Slot::kBreakerPosition;
    slot.Row = position;
    MapCell cell = map.MapSlot(slot);
    const bool layout0 = map.Config() && !map.Mirrored(panel);
    // Numbers go two columns left of the picture in layout 0 and in the left column, and five
    // columns right of it, past the picture, for the right column of a mirrored panel. Position 0
    // at cell (3, 5) gets its number at column 1.
    cell.Col += layout0 || position < map.Half(panel) ? -2 : 5;
    const MapCell from = map.CellToPixel(cell.Col, cell.Row);
    const MapCell to = map.CellToPixel(cell.Col + 2, cell.Row + 1);
    MapDrawStep text;
    text.kind = MapDrawStep::Text;
    text.colour = kSlotNumberText;
    text.left = from.Col;
    text.top = from.Row;
    text.right = to.Col;
    text.bottom = to.Row;
    text.text = std::to_string(map.SlotNumber(position, panel));
    steps.push_back(text);
}

} // namespace

std::vector<MapDrawStep> DescribeSlot(const MapModel& map, const MapLayoutSize& size, int slot)
{
    std::vector<MapDrawStep> steps;
    // A slot id out of range gives an empty list.
    if (slot >= 0 && slot < MapPanel::kSlotCount)
        AddSlot(map, size, slot, steps);
    return steps;
}

std::vector<MapDrawStep> DescribeMap(const MapModel& map, const MapLayoutSize& size)
{
    std::vector<MapDrawStep> steps;
    MapDrawStep fill;
    fill.kind = MapDrawStep::Fill;
    fill.colour = kMapBackground;
    fill.right = map.Width();
    // The fill and border cover three times the visible height, the whole picture that scrolls.
    fill.bottom = 3 * map.Height();
    steps.push_back(fill);
    MapDrawStep border;
    border.kind = MapDrawStep::Frame;
    border.colour = kMapBorder;
    border.right = map.Width() - 1;
    border.bottom = 3 * map.Height() - 1;
    steps.push_back(border);
    if (map.CurrentView() == 0) {
        for (int r = 0; r < MapPanel::kMainSlots; ++r)
            AddSlot(map, size, r, steps);
        const int n = map.PanelSize(map.CurrentPanel());
        // Only positions below the panel size are drawn, and they are numbered only when there is
        // a configuration.
        for (int i = 0; i < n; ++i) {
            AddSlot(map, size, MapModel::BreakerSlot(i), steps);
            if (map.Config())
                AddSlotNumber(map, i, steps);
        }
    } else {
        for (int s = 0; s < MapPanel::kSubfeedSlots; ++s)
            AddSlot(map, size, MapPanel::kFirstSubfeedSlot + s, steps);
    }
    return steps;
}

} // namespace qvdf_config
