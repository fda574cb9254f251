// The panel map's slots, layout, hit test, hover, selection, popups and
// drawing steps.
#include "MapModel.h"
#include "MapPicture.h"
#include "SelectionMemory.h"

#include "QvdfConfig.h"

#include <gtest/gtest.h>

using namespace qvdf_config;

namespace {

// The large picture is split into 19 columns and 27 visible rows. Given the expected pixels, each
// cell is 25 pixels wide and 32 high.
constexpr int kW = kLargeMap.width, kH = kLargeMap.height;

// Panel A of 42 positions in Layout 1 with a 3-pole breaker at positions
// 1..3, a 1-pole one at position 22 (first of the right column) and an
// auxiliary subfeed at auxiliary position 2.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.SetDefaults();
        PanelBlock& a = config.Panels[0];
        // BreakerCnt 2 limits the records the map reads to the first two.
        a.Panel.BreakerCnt = 2;
        a.Breakers[0].Position = 1;
        a.Breakers[0].Poles = 3;
        a.Breakers[1].Position = 22;
        a.Breakers[1].Poles = 1;
        a.Panel.SubfeedCnt = 1;
        a.Subfeeds[0].Placement = SubfeedConfig::kAuxiliary;
        a.Subfeeds[0].Position = 2;
        // 0 poles on purpose: RecordsAreLinkedToTheirSlots shows the map shows, and then stores,
        // 3.
        a.Subfeeds[0].Poles = 0;
        // The model keeps a pointer to config. Layout, panel size and board type are read live,
        // but breaker positions need Rebuild before the map sees them.
        map.SetConfig(&config);
    }
    // The pixel at the middle of a cell of the unscrolled picture.
    static int X(int col) { return col * kW / 19 + 5; }
    // The +5 lands inside the cell: X(4) = 4·475/19 + 5 = 105 and Y(3) = 96 + 5 = 101.
    static int Y(int row) { return row * kH / 27 + 5; }

    QvdfConfig config;
    MapModel map{kW, kH};
};

TEST_F(MapTest, RecordsAreLinkedToTheirSlots)
{
    const MapPanel& p = map.Panel(0);
    for (int k = 0; k < 3; ++k) {
        // Each of the three positions of the 3-pole breaker links to the same record ref, with
        // poles 0, 1 and 2 in turn.
        const Slot& s = p.Slots[MapModel::BreakerSlot(k)];
        EXPECT_EQ(s.Ref, MapPanel::kFirstBreakerRef);
        EXPECT_EQ(s.Pole, k);
    }
    // Position 22 is index 21, the first slot of the right column.
    EXPECT_EQ(p.Slots[MapModel::BreakerSlot(21)].Ref, MapPanel::kFirstBreakerRef + 1);
    EXPECT_EQ(p.Slots[MapModel::BreakerSlot(3)].Ref, -1);
    // A subfeed of 0 poles is shown, and then stored, with 3.
    EXPECT_EQ(config.Panels[0].Subfeeds[0].Poles, 3);
    // Auxiliary position 2 becomes subfeed slot 1, because positions count from 1 and subfeed
    // slots from 0.
    EXPECT_EQ(p.Refs[MapPanel::kFirstSubfeedRef].First, MapModel::SubfeedSlot(1, 0));
    EXPECT_EQ(p.Refs[MapPanel::kFirstSubfeedRef].Count, 3);
    EXPECT_EQ(p.Refs[0].Count, 3);
    EXPECT_TRUE(map.Unplaced().empty());
}

TEST_F(MapTest, RecordsOutsideTheTablesAreLeftUnplaced)
{
    PanelBlock& a = config.Panels[0];
    a.Panel.BreakerCnt = 300; // only the 84 records are looked at
    a.Breakers[2].Position = 0;
    a.Breakers[2].Poles = 1;
    // Three poles from 83 would need 83 to 85, past the 84 positions.
    a.Breakers[3].Position = 83;
    a.Breakers[3].Poles = 3; // runs past position 84
    a.Breakers[4].Position = 2;
    a.Breakers[4].Poles = 1; // over breaker 0
    a.Breakers[5].Position = 10;
    a.Breakers[5].Poles = 4;
    for (int i = 6; i < kMaxBreakers; ++i) {
        a.Breakers[i].Position = uint16_t(i + 1);
        a.Breakers[i].Poles = 1;
    }
    a.Panel.SubfeedCnt = 3;
    a.Subfeeds[1].Placement = SubfeedConfig::kAuxiliary;
    // 17 lies past the 16 auxiliary positions, numbered 0 to 15, that LayoutOfTheSlots maps.
    a.Subfeeds[1].Position = 17;
    a.Subfeeds[2].Placement = SubfeedConfig::kInPanel;
    a.Subfeeds[2].Position = 83;
    config.Panels[1].Panel.PanelSize = 300;
    map.Rebuild();
    std::vector<int> breakers, subfeeds;
    for (const UnplacedRecord& u : map.Unplaced()) {
        EXPECT_EQ(u.Panel, 0);
        (u.Kind == SlotRef::kBreaker ? breakers : subfeeds).push_back(u.Index);
    }
    // Breaker 21 would sit on breaker 1's position 22.
    EXPECT_EQ(breakers, (std::vector<int>{2, 3, 4, 5, 21}));
    EXPECT_EQ(subfeeds, (std::vector<int>{1, 2}));
    // Breaker 1 keeps its slot; the later record is the one left unplaced.
    EXPECT_EQ(map.Panel(0).Slots[MapModel::BreakerSlot(1)].Ref, MapPanel::kFirstBreakerRef);
    // A size of 300 is not used, and the map falls back to 84.
    EXPECT_EQ(map.PanelSize(1), 84);
}

TEST(MapModel, PanelSizeAndSlotNumbersWithoutConfiguration)
{
    MapModel map(kW, kH);
    EXPECT_EQ(map.PanelSize(0), 84);
    // Without a configuration, slot numbers run straight: index 5 is number 6.
    EXPECT_EQ(map.SlotNumber(5, 0), 6);
    QvdfConfig config;
    config.SetDefaults();
    config.Panels[0].Panel.PanelSize = 0;
    map.SetConfig(&config);
    EXPECT_EQ(map.PanelSize(0), 84);
    EXPECT_EQ(map.PanelSize(1), 42);
}

TEST_F(MapTest, LayoutOfTheSlots)
{
    struct Case {
        Slot slot;
        MapCell cell;
    };
    // Each auxiliary subfeed takes four rows, three for itself and one free. Subfeed 5, row 2,
    // lands at 2 + 5·4 + 2 = 24. Subfeeds 0 to 5, 6 to 11 and 12 to 15 fill columns 1, 7 and 13,
    // and index 16 maps to {0,0}.
    const Case cases[] = {
        {{Slot::kMainFeed, 0, 0, -1, 0}, {7, 1}},          {{Slot::kMainFeed, 0, 2, -1, 0}, {7, 3}},
        {{Slot::kBreakerPosition, 0, 0, -1, 0}, {3, 5}},   {{Slot::kBreakerPosition, 0, 20, -1, 0}, {3, 25}},
        {{Slot::kBreakerPosition, 0, 21, -1, 0}, {11, 5}}, {{Slot::kAuxSubfeed, 0, 0, -1, 0}, {1, 2}},
        {{Slot::kAuxSubfeed, 5, 2, -1, 0}, {1, 24}},       {{Slot::kAuxSubfeed, 6, 0, -1, 0}, {7, 2}},
        {{Slot::kAuxSubfeed, 15, 1, -1, 0}, {13, 15}},     {{Slot::kAuxSubfeed, 16, 0, -1, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.MapSlot(c.slot), c.cell) << c.slot.Type << "/" << c.slot.Subfeed << "/" << c.slot.Row;
    // Changed without Rebuild: in a panel of 84, the right column starts at index 42, and index 41
    // sits at row 5 + 41 = 46.
    config.Panels[0].Panel.PanelSize = 84;
    Slot right{Slot::kBreakerPosition, 0, 42, -1, 0};
    EXPECT_EQ(map.MapSlot(right), (MapCell{11, 5}));
    Slot last{Slot::kBreakerPosition, 0, 41, -1, 0};
    EXPECT_EQ(map.MapSlot(last), (MapCell{3, 46}));
}

TEST_F(MapTest, SlotNumbersFollowTheLayout)
{
    // In Layout 1 the left column holds odd numbers (index k is 2k+1) and the right column even
    // numbers. Layout 0 numbers straight, so index 21 is 22.
    EXPECT_EQ(map.SlotNumber(0, 0), 1);
    EXPECT_EQ(map.SlotNumber(20, 0), 41);
    EXPECT_EQ(map.SlotNumber(21, 0), 2);
    EXPECT_EQ(map.SlotNumber(41, 0), 42);
    config.Panels[0].Panel.Layout = 0;
    EXPECT_EQ(map.SlotNumber(21, 0), 22);
}

TEST_F(MapTest, HitTestTable)
{
    struct Case {
        int view;
        MapCell cell;
        int rows;
        int slot;
    };
    // A slot covers five columns from its layout column, the width of a 125-pixel picture. Left
    // breakers cover columns 3 to 7, right breakers 11 to 15 and the main feed 7 to 11. Rows past
    // a column's last position, and the free row after each subfeed, hit nothing.
    const Case cases[] = {
        {0, {7, 1}, 0, 0},
        {0, {11, 3}, 0, 2},
        {0, {6, 4}, 0, -1},
        {0, {3, 5}, 0, MapModel::BreakerSlot(0)},
        {0, {7, 25}, 0, MapModel::BreakerSlot(20)},
        {0, {3, 26}, 0, -1},
        {0, {11, 5}, 0, MapModel::BreakerSlot(21)},
        {0, {15, 25}, 0, MapModel::BreakerSlot(41)},
        {0, {16, 5}, 0, -1},
        {0, {4, 3}, 2, MapModel::BreakerSlot(0)}, // scrolled by two rows
        {0, {2, 10}, 0, -1},
        {1, {1, 2}, 0, MapModel::SubfeedSlot(0, 0)},
        {1, {5, 4}, 0, MapModel::SubfeedSlot(0, 2)},
        {1, {3, 5}, 0, -1}, // the free row between two positions
        {1, {3, 6}, 0, MapModel::SubfeedSlot(1, 0)},
        {1, {9, 24}, 0, MapModel::SubfeedSlot(11, 2)},
        {1, {13, 14}, 0, MapModel::SubfeedSlot(15, 0)},
        {1, {13, 18}, 0, -1},
        {1, {6, 2}, 0, -1},
        {1, {1, 25}, 0, -1},
    };
    for (const Case& c : cases) {
        map.SetView(c.view);
        EXPECT_EQ(map.HitTest(c.cell, c.rows), c.slot)
            << "view " << c.view << " cell " << c.cell.Col << "," << c.cell.Row << " rows " << c.rows;
    }
}

TEST_F(MapTest, PointerFindsTheRowUnderItAtAnyOffset)
{
    config.Panels[0].Panel.PanelSize = 84;
    struct Case {
        int y, scrollY, slot;
    };
    // Picture row = (y + scrollY) / 32. Y(3)+64 = 165 gives row 5, index 0. 0+672 gives row 21,
    // index 16. kH−40+672 = 1496 gives row 46, index 41. kH−1+672 = 1535 gives row 47, index 42,
    // which is in the right column, so column 4 hits nothing.
    const Case cases[] = {
        {Y(3), 64, MapModel::BreakerSlot(0)},
        // 48 pixels is a row and a half: the pointer at 116 lies on picture
        // row 5, not on row 3 + 1.
        {3 * 32 + 20, 48, MapModel::BreakerSlot(0)},
        {3 * 32 + 4, 48, -1},
        {0, 672, MapModel::BreakerSlot(16)},
        {kH - 40, 672, MapModel::BreakerSlot(41)},
        {kH - 1, 672, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.SlotAtPoint(X(4), c.y, c.scrollY), c.slot) << c.y << " at " << c.scrollY;
}

TEST_F(MapTest, SelectionAndHoverGoToTheHeadOfARun)
{
    // Selecting any slot of a run selects the run's head and returns true only when the selection
    // changed; BreakerSlot(1) is in the same run, so it returns false.
    EXPECT_TRUE(map.SelectSlot(MapModel::BreakerSlot(2)));
    EXPECT_EQ(map.Selected(), MapModel::BreakerSlot(0));
    int kind = 0, index = 0;
    map.SelectedRecord(kind, index);
    EXPECT_EQ(kind, SlotRef::kBreaker);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(map.SelectSlot(MapModel::BreakerSlot(1)));

    // A free slot can be selected, and it reports kind 0 and index -1.
    EXPECT_TRUE(map.SelectSlot(MapModel::BreakerSlot(5)));
    map.SelectedRecord(kind, index);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(map.SelectSlot(MapModel::BreakerSlot(5)));

    // Slot 1 belongs to the main feed, whose head is slot 0, which panel 0, view 0 shows again at
    // the end.
    EXPECT_TRUE(map.SelectSlot(1));
    map.SelectedRecord(kind, index);
    EXPECT_EQ(kind, SlotRef::kMainFeed);
    EXPECT_EQ(index, 0);

    EXPECT_TRUE(map.HoverSlot(MapModel::BreakerSlot(1)));
    EXPECT_EQ(map.Hovered(), MapModel::BreakerSlot(0));
    EXPECT_FALSE(map.HoverSlot(MapModel::BreakerSlot(2)));
    EXPECT_TRUE(map.HoverSlot(-1));
    EXPECT_EQ(map.Hovered(), -1);

    // Each panel and view keeps its own.
    map.SetView(1);
    EXPECT_EQ(map.Selected(), -1);
    map.SetPanel(1);
    map.SetView(0);
    EXPECT_EQ(map.Selected(), -1);
    map.SetPanel(0);
    EXPECT_EQ(map.Selected(), 0);
}

TEST_F(MapTest, SelectRecordFindsItsSlotsAfterARebuild)
{
    // The 1-pole breaker is record 1; a new record before it moves it to 2.
    PanelBlock& a = config.Panels[0];
    // Record 1's 1-pole breaker is copied to record 2, and record 1 moves to position 10.
    a.Breakers[2] = a.Breakers[1];
    a.Breakers[1].Position = 10;
    a.Panel.BreakerCnt = 3;
    map.Rebuild();
    EXPECT_TRUE(map.SelectRecord(SlotRef::kBreaker, 2));
    EXPECT_EQ(map.Selected(), MapModel::BreakerSlot(21));
    // Record 3 is past BreakerCnt 3, so the call fails and clears the selection.
    EXPECT_FALSE(map.SelectRecord(SlotRef::kBreaker, 3));
    EXPECT_EQ(map.Selected(), -1);
    EXPECT_FALSE(map.SelectRecord(SlotRef::kSubfeed, 0)); // shown in the other view
    // Any panel and view may be asked, whichever is current.
    EXPECT_EQ(map.RecordSlot(0, 1, SlotRef::kSubfeed, 0), MapModel::SubfeedSlot(1, 0));
    EXPECT_EQ(map.RecordSlot(0, 0, SlotRef::kMainFeed, 0), 0);
    EXPECT_EQ(map.RecordSlot(0, 1, SlotRef::kMainFeed, 0), -1);
    map.SetView(1);
    EXPECT_TRUE(map.SelectRecord(SlotRef::kSubfeed, 0));
    EXPECT_EQ(map.Selected(), MapModel::SubfeedSlot(1, 0));
}

TEST(SelectionMemory, FollowsItsRecord)
{
    SelectionMemory m;
    m.Set(0, 0, 2, 5);
    m.Set(0, 1, 3, 1);
    m.Set(1, 0, 2, 5);
    // Inserted(panel, type, index) shifts the same panel's and type's entries at or after index up
    // by one. Index 5 becomes 6, panel 1 is untouched, and an insert at 7 leaves 6 alone.
    m.Inserted(0, 2, 3);
    EXPECT_EQ(m.Get(0, 0), (SelectionMemory::Entry{2, 6}));
    EXPECT_EQ(m.Get(1, 0), (SelectionMemory::Entry{2, 5}));
    m.Inserted(0, 2, 7);
    EXPECT_EQ(m.Get(0, 0), (SelectionMemory::Entry{2, 6}));
    m.Deleted(0, 2, 2);
    EXPECT_EQ(m.Get(0, 0), (SelectionMemory::Entry{2, 5}));
    EXPECT_EQ(m.Get(0, 1), (SelectionMemory::Entry{3, 1}));
    // Deleting the selected record clears the entry to {0, -1}.
    m.Deleted(0, 3, 1);
    EXPECT_EQ(m.Get(0, 1), (SelectionMemory::Entry{0, -1}));
}

TEST(SelectionMemory, KeepsOnlyWhatAnotherConfigurationShows)
{
    SelectionMemory m;
    m.Set(0, 0, 2, 5);
    m.Set(0, 1, 3, 1);
    m.Set(1, 0, 1, 0);
    // The other configuration has no breaker 5 on panel A.
    m.KeepOnly([](int panel, int, int type, int index) { return !(panel == 0 && type == 2 && index == 5); });
    EXPECT_EQ(m.Get(0, 0), (SelectionMemory::Entry{0, -1}));
    EXPECT_EQ(m.Get(0, 1), (SelectionMemory::Entry{3, 1}));
    EXPECT_EQ(m.Get(1, 0), (SelectionMemory::Entry{1, 0}));
    EXPECT_EQ(m.Get(1, 1), (SelectionMemory::Entry{0, -1}));
}

TEST_F(MapTest, PopupBySlot)
{
    config.Panels[0].Panel.MainBoardType = 4; // subfeed groups 3..10 free
    struct Case {
        const char* what;
        int view, slot;
        MapPopup popup;
    };
    // In Layout 1 each 21-position column is its own run. Index 20, the last of the left column,
    // has room for one pole only, and index 19 for two. An occupied slot offers deletion; the main
    // feed and the auxiliary rows below a position's top row offer nothing.
    const Case cases[] = {
        {"occupied breaker slot", 0, MapModel::BreakerSlot(1), MapPopup::DeleteBreaker},
        {"main feed", 0, 0, MapPopup::None},
        {"last position of the left column", 0, MapModel::BreakerSlot(20), MapPopup::AddSingle},
        {"second-last with the last free", 0, MapModel::BreakerSlot(19), MapPopup::AddDouble},
        {"index 3 with a free group", 0, MapModel::BreakerSlot(3), MapPopup::AddTripleSubfeed},
        {"index 4", 0, MapModel::BreakerSlot(4), MapPopup::AddTriple},
        {"right column just after a breaker", 0, MapModel::BreakerSlot(22), MapPopup::AddTriple},
        {"auxiliary top row", 1, MapModel::SubfeedSlot(0, 0), MapPopup::AddSubfeed},
        {"auxiliary second row", 1, MapModel::SubfeedSlot(0, 1), MapPopup::None},
        {"auxiliary subfeed", 1, MapModel::SubfeedSlot(1, 2), MapPopup::DeleteBreaker},
        {"no slot", 0, -1, MapPopup::None},
    };
    for (const Case& c : cases) {
        map.SetView(c.view);
        EXPECT_EQ(map.ChoosePopup(c.slot), c.popup) << c.what;
    }
    // Before position index 2 the breaker at 3.. would be hit: 1 and 2 free.
    config.Panels[0].Breakers[0].Position = 4;
    map.Rebuild();
    map.SetView(0);
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(1)), MapPopup::AddDouble);
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(2)), MapPopup::AddSingle);
    // Without a free group index 3 offers the triple only; no auxiliary add.
    config.Panels[0].Panel.MainBoardType = 7;
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(6)), MapPopup::AddTriple);
    map.SetView(1);
    EXPECT_EQ(map.ChoosePopup(MapModel::SubfeedSlot(0, 0)), MapPopup::None);
}

TEST_F(MapTest, PopupInLayout0RunsToThePanelsEnd)
{
    // In Layout 0 positions run straight to the end of the 42-position panel. Index 20 has room
    // for three, index 40 for two and index 41 for one.
    config.Panels[0].Panel.Layout = 0;
    config.Panels[0].Breakers[1].Position = 30;
    map.Rebuild();
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(20)), MapPopup::AddTriple);
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(41)), MapPopup::AddSingle);
    EXPECT_EQ(map.ChoosePopup(MapModel::BreakerSlot(40)), MapPopup::AddDouble);
}

// Drawing steps: pictures, marks and numbers at the pixels the layout gives.
const MapDrawStep* PictureAt(const std::vector<MapDrawStep>& steps, int left, int top)
{
    // Returns the first Picture step with exactly that top-left corner, or nullptr.
    for (const MapDrawStep& s : steps)
        if (s.kind == MapDrawStep::Picture && s.left == left && s.top == top)
            return &s;
    return nullptr;
}

TEST_F(MapTest, PictureOfThePanelView)
{
    map.SelectSlot(MapModel::BreakerSlot(21));
    map.HoverSlot(MapModel::BreakerSlot(4));
    const std::vector<MapDrawStep> steps = DescribeMap(map, kLargeMap);
    ASSERT_GE(steps.size(), 2u);
    // The fill covers the whole 475-pixel width and three picture heights. The frame's right and
    // bottom are each one pixel less.
    EXPECT_EQ(steps[0].kind, MapDrawStep::Fill);
    EXPECT_EQ(steps[0].colour, (MapColour{192, 192, 192}));
    EXPECT_EQ(steps[0].right, 475);
    EXPECT_EQ(steps[0].bottom, 3 * 864);
    EXPECT_EQ(steps[1].kind, MapDrawStep::Frame);
    EXPECT_EQ(steps[1].colour, (MapColour{64, 64, 64}));
    EXPECT_EQ(steps[1].right, 474);
    EXPECT_EQ(steps[1].bottom, 2591);

    struct Case {
        const char* what;
        int left, top;
        SlotPicture picture;
        int bottom;
        bool mirrored, tinted;
    };
    // Columns 3, 7, 11 start at x 75, 175, 275; row r at 32 r.
    const Case cases[] = {
        {"main feed", 175, 32, SlotPicture::ThreePole, 128, false, false},
        {"three-pole breaker", 75, 160, SlotPicture::ThreePole, 256, false, false},
        {"hovered filler", 75, 288, SlotPicture::Filler, 320, false, true},
        {"right-column breaker", 275, 160, SlotPicture::OnePole, 192, true, false},
        {"right-column filler is never mirrored", 275, 192, SlotPicture::Filler, 224, false, false},
    };
    // Index 4, hovered, is row 9 at y 288. The right-column breaker at index 21 is row 5 and is
    // mirrored. The filler at index 22 is not mirrored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapDrawStep* s = PictureAt(steps, c.left, c.top);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->picture, c.picture);
        EXPECT_EQ(s->right, c.left + 125);
        EXPECT_EQ(s->bottom, c.bottom);
        EXPECT_EQ(s->mirrored, c.mirrored);
        EXPECT_EQ(s->tinted, c.tinted);
    }
    // Slots inside a run draw nothing.
    EXPECT_EQ(PictureAt(steps, 75, 192), nullptr);

    int frames = 0;
    // Only the selection frame uses pen 3. It sits one pixel inside the selected slot's top-left
    // corner and two pixels inside its right and bottom edges.
    for (const MapDrawStep& s : steps) {
        if (s.kind != MapDrawStep::Frame || s.pen != 3)
            continue;
        ++frames;
        EXPECT_EQ(s.colour, (MapColour{240, 240, 120}));
        EXPECT_EQ(s.left, 276);
        EXPECT_EQ(s.top, 161);
        EXPECT_EQ(s.right, 275 + 125 - 2);
        EXPECT_EQ(s.bottom, 192 - 2);
    }
    EXPECT_EQ(frames, 1);
}

TEST_F(MapTest, SlotNumbersBesideTheColumns)
{
    struct Case {
        uint16_t layout;
        int position;
        const char* text;
        int left, top, right;
    };
    // Left of the left column: columns 1..3; beside the right column in
    // Layout 1: columns 16..18; left of it in Layout 0: columns 9..11.
    const Case cases[] = {
        {1, 0, "1", 25, 160, 75},     {1, 1, "3", 25, 192, 75},     {1, 21, "2", 400, 160, 450},
        {1, 41, "42", 400, 800, 450}, {0, 21, "22", 225, 160, 275},
    };
    for (const Case& c : cases) {
        config.Panels[0].Panel.Layout = c.layout;
        int found = 0;
        // Every number is drawn once, in black, one row high. Index 41 in Layout 1 is "42" at row
        // 25, y 800.
        for (const MapDrawStep& s : DescribeMap(map, kLargeMap)) {
            if (s.kind != MapDrawStep::Text || s.text != c.text)
                continue;
            ++found;
            EXPECT_EQ(s.left, c.left) << c.text;
            EXPECT_EQ(s.top, c.top) << c.text;
            EXPECT_EQ(s.right, c.right) << c.text;
            EXPECT_EQ(s.bottom, c.top + 32) << c.text;
            EXPECT_EQ(s.colour, (MapColour{0, 0, 0}));
        }
        EXPECT_EQ(found, 1) << c.text;
    }
    // Layout 0 mirrors nothing.
    for (const MapDrawStep& s : DescribeMap(map, kLargeMap))
        EXPECT_FALSE(s.mirrored);
}

TEST(MapPicture, WithoutConfigurationNoNumbersAndASmallLayout)
{
    // The small picture's cells are 342/19 = 18 pixels wide and 24 high; the main feed is three
    // rows tall, from y 24.
    MapModel map(kSmallMap.width, kSmallMap.height);
    const std::vector<MapDrawStep> steps = DescribeMap(map, kSmallMap);
    int pictures = 0;
    for (const MapDrawStep& s : steps) {
        EXPECT_NE(s.kind, MapDrawStep::Text);
        if (s.kind == MapDrawStep::Picture) {
            ++pictures;
            EXPECT_EQ(s.right - s.left, 88);
        }
    }
    // The main feed and 84 free positions.
    EXPECT_EQ(pictures, 85);
    const MapDrawStep* main = PictureAt(steps, 7 * 342 / 19, 24);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->bottom, 24 + 72);
}

TEST_F(MapTest, PictureOfTheAuxiliaryView)
{
    map.SetView(1);
    const std::vector<MapDrawStep> steps = DescribeMap(map, kLargeMap);
    // The view holds 15 free positions of three fillers each, plus one subfeed: 15·3 + 1 = 46.
    int pictures = 0;
    for (const MapDrawStep& s : steps)
        pictures += s.kind == MapDrawStep::Picture;
    // 15 free positions of three fillers, and one subfeed.
    EXPECT_EQ(pictures, 46);
    // Subfeed 1 starts at column 1, row 2 + 4 = 6.
    const MapDrawStep* sub = PictureAt(steps, 25, 6 * 32);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->picture, SlotPicture::ThreePole);
    EXPECT_FALSE(sub->mirrored);
    // A slot inside a run, here the subfeed's second row, draws nothing.
    EXPECT_TRUE(DescribeSlot(map, kLargeMap, MapModel::SubfeedSlot(1, 1)).empty());
}

} // namespace
