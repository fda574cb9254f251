/*
 * Builds the panel map's slot tables from the configuration and answers layout, hit, hover,
 * selection and popup queries for the current panel and view. Each panel has fixed Slots (places
 * on the map) and Refs (occupants). Link ties a run of slots to one ref. RebuildPanel relinks from
 * scratch: the main feed first, then breakers, then subfeeds, so a record that overlaps an earlier
 * one goes to unplaced_. Queries work on the current panel_ and view_, and selection and hover are
 * kept separately for each panel and view.
 */
#include "MapModel.h"

#include "PanelEdits.h"
#include "QvdfConfig.h"

#include <algorithm>

namespace qvdf_config {

void MapPanel::InitSlots()
{
    for (int r = 0; r < kMainSlots; ++r)
        Slots[r] = Slot{Slot::kMainFeed, 0, r, -1, 0};
    for (int i = 0; i < kBreakerSlots; ++i)
        Slots[kFirstBreakerSlot + i] = Slot{Slot::kBreakerPosition, 0, i, -1, 0};
    // Auxiliary slot ids go 3 per position: position 2, pole row 1 is slot 87 + 3*2 + 1 = 94.
    for (int s = 0; s < kSubfeedSlots / 3; ++s)
        for (int r = 0; r < 3; ++r)
            Slots[kFirstSubfeedSlot + 3 * s + r] = Slot{Slot::kAuxSubfeed, s, r, -1, 0};
}

void MapPanel::InitRefs()
{
    Refs[0] = SlotRef{SlotRef::kMainFeed, 0, 0, -1};
    for (int j = 0; j < kBreakerSlots; ++j)
        Refs[kFirstBreakerRef + j] = SlotRef{SlotRef::kBreaker, j, 0, -1};
    for (int j = 0; j < kRefCount - kFirstSubfeedRef; ++j)
        Refs[kFirstSubfeedRef + j] = SlotRef{SlotRef::kSubfeed, j, 0, -1};
}

void MapPanel::Reset()
{
    // Reset also clears the selection and hover; Rebuild leaves them alone, because it only calls
    // InitSlots and InitRefs.
    Selected = {{-1, -1}};
    Hovered = {{-1, -1}};
    InitSlots();
    InitRefs();
}

MapModel::MapModel(int width, int height) : width_(width), height_(height)
{
    for (MapPanel& p : panels_)
        p.Reset();
    Rebuild();
}

void MapModel::SetConfig(QvdfConfig* config)
{
    config_ = config;
    Rebuild();
}

void MapModel::Rebuild()
{
    unplaced_.clear();
    for (int p = 0; p < 2; ++p)
        RebuildPanel(p);
}

bool MapModel::Link(MapPanel& panel, int ref, int first, int count)
{
    // Every slot is checked before any is written, so a refused run leaves the panel unchanged.
    for (int k = 0; k < count; ++k)
        if (panel.Slots[first + k].Ref >= 0)
            return false;
    SlotRef& r = panel.Refs[ref];
    r.Count = count;
    r.First = first;
    for (int k = 0; k < count; ++k) {
        panel.Slots[first + k].Ref = ref;
        panel.Slots[first + k].Pole = k;
    }
    return true;
}

void MapModel::RebuildPanel(int p)
{
    MapPanel& panel = panels_[p];
    panel.InitSlots();
    panel.InitRefs();
    // The main feed always holds slots 0..2, even with no configuration.
    Link(panel, 0, 0, MapPanel::kMainSlots);
    if (!config_)
        return;
    PanelBlock& block = config_->Panels[p];
    for (int j = 0; j < block.BreakersInUse(); ++j) {
        const BreakerConfig& b = block.Breakers[j];
        // For example, Position 83 with 3 poles needs indexes 82..84, which goes past index 83, so
        // the breaker is listed as unplaced.
        const bool fits = b.Poles >= 1 && b.Poles <= 3 && b.Position >= 1
            && b.Position - 1 + b.Poles <= MapPanel::kBreakerSlots;
        if (!fits || !Link(panel, MapPanel::kFirstBreakerRef + j, BreakerSlot(b.Position - 1), b.Poles))
            unplaced_.push_back({p, SlotRef::kBreaker, j});
    }
    for (int j = 0; j < block.SubfeedsInUse(); ++j) {
        SubfeedConfig& s = block.Subfeeds[j];
        // A subfeed with 0 poles is written back into the configuration as 3 poles.
        if (s.Poles == 0)
            s.Poles = 3;
        const int ref = MapPanel::kFirstSubfeedRef + j;
        bool placed = false;
        // An in-panel subfeed always takes three breaker positions whatever its Poles is; an
        // auxiliary one takes Poles rows from pole row 0 of its position.
        if (s.Placement == SubfeedConfig::kInPanel) {
            placed = s.Position >= 1 && s.Position - 1 + 3 <= MapPanel::kBreakerSlots
                && Link(panel, ref, BreakerSlot(s.Position - 1), 3);
        } else {
            placed = s.Position >= 1 && s.Position <= kAuxPositions && s.Poles <= 3
                && Link(panel, ref, SubfeedSlot(s.Position - 1, 0), s.Poles);
        }
        if (!placed)
            unplaced_.push_back({p, SlotRef::kSubfeed, j});
    }
}

void MapModel::SetPanel(int panel)
{
    if (panel == 0 || panel == 1)
        panel_ = panel;
}

void MapModel::SetView(int view)
{
    if (view == 0 || view == 1)
        view_ = view;
}

int MapModel::PanelSize(int panel) const
{
    if (!config_)
        return kPanelPositions;
    const int n = config_->Panels[panel].Panel.PanelSize;
    // For example, a PanelSize of 90 and a PanelSize of 0 both give 84.
    return n == 0 || n > kPanelPositions ? kPanelPositions : n;
}

// With no configuration the right column is taken as mirrored.
bool MapModel::Mirrored(int panel) const { return !config_ || config_->Panels[panel].Panel.Layout != 0; }

const SlotRef* MapModel::RefOf(int slot) const
{
    if (slot < 0 || slot >= MapPanel::kSlotCount)
        return nullptr;
    const int ref = panels_[panel_].Slots[slot].Ref;
    return ref < 0 ? nullptr : &panels_[panel_].Refs[ref];
}

MapCell MapModel::MapSlot(const Slot& slot) const
{
    const int half = Half(panel_);
    switch (slot.Type) {
    case Slot::kMainFeed:
        return {7, slot.Row + 1};
    case Slot::kBreakerPosition:
        // Breaker positions below half go down column 3 from row 5, the rest down column 11. With
        // 42 positions (half 21), position 21 is at (11, 5).
        if (slot.Row < half)
            return {3, slot.Row + 5};
        return {11, slot.Row - half + 5};
    case Slot::kAuxSubfeed: {
        // The auxiliary positions are in three columns of groups 4 rows tall: 3 pole rows and a
        // gap. Position 7, row 2 is at (7, 4*1 + 2 + 2) = (7, 8).
        const int s = slot.Subfeed, r = slot.Row;
        if (s < 6)
            return {1, 4 * s + r + 2};
        if (s < 12)
            return {7, 4 * (s - 6) + r + 2};
        if (s < 16)
            return {13, 4 * (s - 12) + r + 2};
        return {0, 0};
    }
    }
    return {0, 0};
}

MapCell MapModel::CellToPixel(int col, int row) const
{
    // The scale is set by the visible size, so rows past 26 give pixels below the visible area, in
    // the 81-row picture.
    return {col * width_ / kColumns, row * height_ / kVisibleRows};
}

MapCell MapModel::PixelToCell(int x, int y) const
{
    // A zero size would divide by zero, so it gives no cell.
    if (width_ <= 0 || height_ <= 0)
        return {-1, -1};
    return {x * kColumns / width_, y * kVisibleRows / height_};
}

int MapModel::SlotNumber(int position, int panel) const
{
    if (!config_)
        return position + 1;
    return int(config_->Panels[panel].PositionToSlot(unsigned(position + 1)));
}

int MapModel::HitTest(MapCell cell, int rows) const
{
    const int x = cell.Col, Y = cell.Row + rows;
    if (x < 0 || Y < 0)
        return -1;
    const int n = PanelSize(panel_), half = Half(panel_);
    if (view_ == 0) {
        // In view 0 a cell hits a slot across the 5 columns of a picture. With n 42 and half 21, x
        // 12 and Y 5 give BreakerSlot(21).
        if (x >= 7 && x <= 11 && Y >= 1 && Y <= 3)
            return Y - 1;
        if (x >= 3 && x <= 7 && Y >= 5 && Y <= half + 4)
            return BreakerSlot(Y - 5);
        if (x >= 11 && x <= 15 && Y >= 5 && Y <= n - half + 4)
            return BreakerSlot(half + Y - 5);
        return -1;
    }
    // Every fourth row is the gap between groups: Y 9 gives (9-2)%4 = 3 and no slot, while Y 8
    // gives group 1, pole row 2. The third column only has groups 0..3, that is positions 12..15.
    if (Y < 2 || Y > 24 || (Y - 2) % 4 == 3)
        return -1;
    const int g = (Y - 2) / 4, r = (Y - 2) % 4;
    if (x >= 1 && x <= 5)
        return SubfeedSlot(g, r);
    if (x >= 7 && x <= 11)
        return SubfeedSlot(6 + g, r);
    if (x >= 13 && x <= 17 && g <= 3)
        return SubfeedSlot(12 + g, r);
    return -1;
}

int MapModel::SlotAtPoint(int x, int y, int scrollY) const
{
    // The cell is taken in the whole picture, so an offset that is not a
    // whole number of rows still finds the row under the pointer.
    return HitTest(PixelToCell(x, y + scrollY), 0);
}

int MapModel::HeadSlot(int slot) const
{
    const SlotRef* ref = RefOf(slot);
    if (slot < 0 || slot >= MapPanel::kSlotCount)
        return -1;
    // Any pole row of an occupied run gives the run's first slot, so hover and selection always
    // rest on the slot that draws the picture.
    return ref ? ref->First : slot;
}

bool MapModel::HoverSlot(int slot)
{
    const int head = HeadSlot(slot);
    int& hovered = panels_[panel_].Hovered[view_];
    // False when nothing changes, so callers can skip a redraw.
    if (head == hovered)
        return false;
    hovered = head;
    return true;
}

bool MapModel::SelectSlot(int slot)
{
    const int head = HeadSlot(slot);
    int& selected = panels_[panel_].Selected[view_];
    if (head == selected)
        return false;
    selected = head;
    return true;
}

void MapModel::SelectedRecord(int& kind, int& index) const
{
    const SlotRef* ref = RefOf(Selected());
    kind = ref ? ref->Kind : 0;
    index = ref ? ref->Index : -1;
}

bool MapModel::SelectRecord(int kind, int index)
{
    int& selected = panels_[panel_].Selected[view_];
    // The result is stored even when it is -1, which clears the selection.
    selected = RecordSlot(panel_, view_, kind, index);
    return selected >= 0;
}

int MapModel::RecordSlot(int panel, int view, int kind, int index) const
{
    int ref = -1;
    if (kind == SlotRef::kMainFeed)
        ref = 0;
    else if (kind == SlotRef::kBreaker && index >= 0 && index < MapPanel::kBreakerSlots)
        ref = MapPanel::kFirstBreakerRef + index;
    else if (kind == SlotRef::kSubfeed && index >= 0 && index < MapPanel::kRefCount - MapPanel::kFirstSubfeedRef)
        ref = MapPanel::kFirstSubfeedRef + index;
    if (ref < 0 || (panel != 0 && panel != 1))
        return -1;
    const MapPanel& p = panels_[panel];
    const int first = p.Refs[ref].First;
    // A record is shown in view 1 only when its first slot is an auxiliary one; in-panel subfeeds
    // and breakers belong to view 0.
    const bool shown = first >= 0 && (p.Slots[first].Type == Slot::kAuxSubfeed) == (view == 1);
    return shown ? first : -1;
}

MapPopup MapModel::ChoosePopup(int slot) const
{
    if (slot < 0 || slot >= MapPanel::kSlotCount)
        return MapPopup::None;
    const Slot& s = SlotAt(slot);
    if (const SlotRef* ref = RefOf(slot))
        return ref->Kind == SlotRef::kMainFeed ? MapPopup::None : MapPopup::DeleteBreaker;
    // An occupied slot offers only Delete, and nothing for the main feed. A free auxiliary
    // position offers Add Subfeed only on pole row 0, and only when the configuration allows
    // another one.
    const bool canSubfeed = config_ && CanAddSubfeed(*config_, panel_);
    if (s.Type == Slot::kAuxSubfeed)
        return s.Row == 0 && canSubfeed ? MapPopup::AddSubfeed : MapPopup::None;
    if (s.Type != Slot::kBreakerPosition)
        return MapPopup::None;
    const int n = PanelSize(panel_), half = Half(panel_), p = s.Row;
    if (p >= n)
        return MapPopup::None;
    const bool layout0 = config_ && config_->Panels[panel_].Panel.Layout == 0;
    // The free run counts positions up to the panel's end in layout 0, otherwise up to the end of
    // the column. With half 21, position 20 has run 1 and gets AddSingle.
    const int run = layout0 ? n - p : half - (p % half);
    const int d = std::min(run, 3);
    // Indexes past the table count as free, but the run is already limited by the panel size.
    auto occupied = [&](int q) { return q < MapPanel::kBreakerSlots && SlotAt(BreakerSlot(q)).Ref >= 0; };
    if (d < 2 || occupied(p + 1))
        return MapPopup::AddSingle;
    if (d < 3 || occupied(p + 2))
        return MapPopup::AddDouble;
    // The subfeed choice is offered only at a position index that is a multiple of 3. Position 6
    // with 3 free positions gets AddTripleSubfeed when a subfeed may be added.
    if (p % 3 != 0)
        return MapPopup::AddTriple;
    return canSubfeed ? MapPopup::AddTripleSubfeed : MapPopup::AddTriple;
}

} // namespace qvdf_config
