#pragma once

#include <array>
#include <vector>

struct QvdfConfig;

namespace qvdf_config {

// One place of the panel map. Slot ids of a panel: 0..2 the main feed's
// rows, 3..86 the breaker positions 0..83, 87..134 the auxiliary subfeed
// positions 0..15 with three pole rows each.
struct Slot {
    enum Type { kMainFeed = 0, kBreakerPosition = 1, kAuxSubfeed = 2 };
    int Type = kMainFeed;
    int Subfeed = 0; // auxiliary position for kAuxSubfeed, else 0
    int Row = 0;     // main-feed row, breaker position index, or pole row
    int Ref = -1;    // the occupant's ref id, -1 when free
    int Pole = 0;    // index within the occupant's run; 0 draws the picture
};

// The occupant of a run of slots. Ref ids: 0 the main feed, 1..84 breaker
// records 0..83, 85..100 subfeed records 0..15.
struct SlotRef {
    enum Kind { kNone = 0, kMainFeed = 1, kBreaker = 2, kSubfeed = 3 };
    int Kind = kNone;
    int Index = 0;
    int Count = 0;  // slots covered; 0 while not placed
    int First = -1; // first slot id; -1 while not placed
};

struct MapCell {
    int Col = 0;
    int Row = 0;
    bool operator==(const MapCell& o) const { return Col == o.Col && Row == o.Row; }
};

// A record the map could not place: its counts, position or poles lie
// outside the tables, or its run overlaps one placed before it.
struct UnplacedRecord {
    int Panel;
    int Kind; // SlotRef::kBreaker or kSubfeed
    int Index;
};

// Which context popup a right click on a slot opens.
enum class MapPopup { None, DeleteBreaker, AddSingle, AddDouble, AddTriple, AddTripleSubfeed, AddSubfeed };

struct MapPanel {
    static constexpr int kMainSlots = 3;
    static constexpr int kBreakerSlots = 84;
    static constexpr int kSubfeedSlots = 48;
    static constexpr int kFirstBreakerSlot = kMainSlots;
    static constexpr int kFirstSubfeedSlot = kMainSlots + kBreakerSlots;
    static constexpr int kSlotCount = kFirstSubfeedSlot + kSubfeedSlots;
    static constexpr int kFirstBreakerRef = 1;
    static constexpr int kFirstSubfeedRef = 85;
    static constexpr int kRefCount = 101;

    std::array<Slot, kSlotCount> Slots;
    std::array<SlotRef, kRefCount> Refs;
    std::array<int, 2> Selected{{-1, -1}}; // per view, slot id or -1
    std::array<int, 2> Hovered{{-1, -1}};

    void InitSlots();
    void InitRefs();
    void Reset();
};

// The panel map without any window: slots linked from the configuration's
// records, the grid layout, the hit test, hover and selection per panel and
// view. Grid: 19 columns by 27 visible rows; the picture holds 81 rows.
class MapModel {
public:
    static constexpr int kColumns = 19;
    static constexpr int kVisibleRows = 27;

    // width, height: the visible size in pixels.
    MapModel(int width, int height);

    // The configuration is not owned; Rebuild links it. May be null.
    void SetConfig(QvdfConfig* config);
    // Relinks both panels. Records outside the tables are left unplaced and
    // listed by Unplaced(). Subfeeds with 0 poles become 3-pole ones.
    // Selection and hover stay on their slots.
    void Rebuild();
    const std::vector<UnplacedRecord>& Unplaced() const { return unplaced_; }

    // 0 or 1; any other value is ignored.
    void SetPanel(int panel);
    void SetView(int view);
    int CurrentPanel() const { return panel_; }
    int CurrentView() const { return view_; }
    const QvdfConfig* Config() const { return config_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Positions of a panel: its PanelSize, 84 when there is no configuration
    // or the size is 0 or above 84.
    int PanelSize(int panel) const;
    int Half(int panel) const { return (PanelSize(panel) + 1) / 2; }
    // True when the panel's right column draws mirrored pictures.
    bool Mirrored(int panel) const;

    const MapPanel& Panel(int panel) const { return panels_[panel]; }
    const Slot& SlotAt(int slot) const { return panels_[panel_].Slots[slot]; }
    // The occupant of a slot of the current panel, or null.
    const SlotRef* RefOf(int slot) const;
    static int BreakerSlot(int position) { return MapPanel::kFirstBreakerSlot + position; }
    static int SubfeedSlot(int position, int poleRow) { return MapPanel::kFirstSubfeedSlot + 3 * position + poleRow; }

    // Top-left cell of a slot's picture; (0, 0) for an auxiliary position
    // above 15.
    MapCell MapSlot(const Slot& slot) const;
    MapCell CellToPixel(int col, int row) const;
    MapCell PixelToCell(int x, int y) const;
    // Displayed number of breaker position index i on the panel.
    int SlotNumber(int position, int panel) const;

    // The slot of the current panel and view at cell (x, y) with a rows
    // scrolled; -1 for none.
    int HitTest(MapCell cell, int rows) const;
    // The slot under the pixel (x, y) of the visible area when the picture
    // is scrolled by scrollY pixels, whatever the offset.
    int SlotAtPoint(int x, int y, int scrollY) const;
    // The first slot of the slot's occupant; the slot itself when free.
    int HeadSlot(int slot) const;

    // Both return true when the hovered or selected slot changed.
    bool HoverSlot(int slot);
    bool SelectSlot(int slot);
    int Hovered() const { return panels_[panel_].Hovered[view_]; }
    int Selected() const { return panels_[panel_].Selected[view_]; }
    // The selected slot's occupant as {kind, index}; {0, -1} when the slot
    // is free or nothing is selected.
    void SelectedRecord(int& kind, int& index) const;
    // Selects the first slot of a record of the current panel and view; with
    // kind 0, or a record not shown there, the selection is cleared.
    // True when the record was found.
    bool SelectRecord(int kind, int index);
    // The first slot of a record (kind as SlotRef) on a panel's view; -1 when
    // that view does not show it (no such record, not placed, or shown in
    // the other view).
    int RecordSlot(int panel, int view, int kind, int index) const;

    MapPopup ChoosePopup(int slot) const;

private:
    void RebuildPanel(int p);
    bool Link(MapPanel& panel, int ref, int first, int count);

    QvdfConfig* config_ = nullptr;
    std::array<MapPanel, 2> panels_;
    std::vector<UnplacedRecord> unplaced_;
    int panel_ = 0;
    int view_ = 0;
    int width_;
    int height_;
};

} // namespace qvdf_config
