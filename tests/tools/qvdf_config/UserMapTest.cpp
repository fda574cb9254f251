// The panel map on screen: its picture at known pixels, scrolling and hit
// testing through the control, hover, clicks, popups, wheel and keys.
#include "UserMap.h"
#include "UserMapOwner.h"

#include "ControlDriver.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "QvdfConfig.h"
#include "TemplateDialog.h"

#include <wx/image.h>
#include <wx/menu.h>

using namespace qvdf_config;

namespace {

using K = ControlKind;
constexpr int kPlaceholder = 1000, kMapId = 1001, kEdit = 1002;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Colours of the pictures, written out by hand: the plain ones and the same
// moved 40 % towards yellow under the mouse.
constexpr Rgb kBackground{192, 192, 192}, kBorder{64, 64, 64}, kFrame{240, 240, 120};
constexpr Rgb kPlate{150, 150, 150}, kBody{45, 45, 45}, kHandle{235, 235, 235}, kLabel{200, 40, 40};
constexpr Rgb kPlateHover{192, 192, 90}, kBodyHover{129, 129, 27}, kHandleHover{243, 243, 141};

class Owner : public UserMapOwner {
public:
    void SelectBreaker(int kind, int index) override
    {
        calls.push_back("select " + std::to_string(kind) + " " + std::to_string(index));
    }
    void EditSelected() override { calls.push_back("edit"); }
    void OnAddBreakerOne() override { calls.push_back("add 1"); }
    void OnAddBreakerTwo() override { calls.push_back("add 2"); }
    void OnAddBreakerThree() override { calls.push_back("add 3"); }
    void OnAddBreakerSubfeed() override { calls.push_back("add subfeed"); }
    void OnDeleteBreaker() override { calls.push_back("delete"); }
    bool EditOpen() const override { return editOpen; }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
    bool editOpen = false;
};

// Also records each popup's whole structure, submenus included:
// "Add Breaker>One-Pole,Two-Pole|Add Subfeed".
class MenuScript : public PromptScript {
public:
    MenuScript() : PromptScript(PROMPT_FAILURES) {}
    int Popup(wxWindow& owner, wxMenu& menu, const wxPoint& where) override
    {
        std::string items;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            items += (items.empty() ? "" : "|") + item->GetItemLabelText().utf8_string();
            if (wxMenu* sub = item->GetSubMenu()) {
                std::string subItems;
                for (const wxMenuItem* s : sub->GetMenuItems())
                    subItems += (subItems.empty() ? "" : ",") + s->GetItemLabelText().utf8_string();
                items += ">" + subItems;
            }
        }
        menus.push_back(items);
        return PromptScript::Popup(owner, menu, where);
    }
    std::vector<std::string> menus;
};

class MapDialog : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{50,
                                      "Map",
                                      420,
                                      500,
                                      8,
                                      {{K::Edit, kEdit, "", 4, 4, 60, 12},
                                       {K::Static, kPlaceholder, "", 10, 20, 20, 20},
                                       {K::OwnerDrawn, kMapId, "", 10, 20, 20, 20}}};
        return t;
    }
    MapDialog() : TemplateDialog(nullptr, Tmpl()) {}
    OwnerDrawnCtrl& Ctrl() { return *ItemAs<OwnerDrawnCtrl>(kMapId); }
};

// Panel A of 42 positions in Layout 1: a 3-pole breaker at positions 1..3,
// a 2-pole one at 10..11, a 1-pole one at 22 (first of the right column) and
// an auxiliary subfeed at auxiliary position 2.
class UserMapTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (IsSkipped())
            return;
        config.SetDefaults();
        PanelBlock& a = config.Panels[0];
        a.Panel.MainBoardType = 4; // free subfeed groups
        a.Panel.BreakerCnt = 3;
        a.Breakers[0].Position = 1;
        a.Breakers[0].Poles = 3;
        a.Breakers[1].Position = 10;
        a.Breakers[1].Poles = 2;
        a.Breakers[2].Position = 22;
        a.Breakers[2].Poles = 1;
        a.Panel.SubfeedCnt = 1;
        a.Subfeeds[0].Placement = SubfeedConfig::kAuxiliary;
        a.Subfeeds[0].Position = 2;
        a.Subfeeds[0].Poles = 3;
        Build(171);
    }
    void TearDown() override
    {
        map.reset();
        if (dialog)
            dialog->Destroy();
    }
    void Build(int templateId, bool withConfig = true)
    {
        map.reset();
        if (dialog)
            dialog->Destroy();
        dialog = new MapDialog;
        map = std::make_unique<UserMap>(templateId, owner);
        map->Init(dialog->Ctrl());
        map->SetConfig(withConfig ? &config : nullptr);
        map->Place(*dialog->Item(kPlaceholder));
        map->SetupScroll();
        owner.calls.clear();
    }
    const MapLayoutSize& Size() const { return map->LayoutSize(); }
    int CellW() const { return Size().width / 19; }
    int CellH() const { return Size().height / 27; }
    // Top-left pixel of a cell of the visible map, unscrolled.
    int X(int col) const { return col * Size().width / 19; }
    int Y(int row) const { return row * Size().height / 27; }

    Rgb Pixel(int x, int y)
    {
        wxImage image = ControlDriver::Render(*dialog, kMapId);
        EXPECT_EQ(image.GetWidth(), Size().width);
        EXPECT_EQ(image.GetHeight(), Size().height);
        return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }
    // Dark pixels (text) in a rectangle of the visible map.
    int DarkPixels(int left, int top, int right, int bottom)
    {
        wxImage image = ControlDriver::Render(*dialog, kMapId);
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                dark += image.GetRed(x, y) < 96 && image.GetGreen(x, y) < 96 && image.GetBlue(x, y) < 96;
        return dark;
    }
    void Mouse(MouseAction action, int x, int y, int wheel = 0)
    {
        MouseInput input{action, x, y, wheel};
        ASSERT_TRUE(ControlDriver::Mouse(*dialog, kMapId, input));
    }
    void Click(int x, int y)
    {
        Mouse(MouseAction::LeftDown, x, y);
        Mouse(MouseAction::LeftUp, x, y);
        dialog->Ctrl().DispatchTimer(BitmapCtrl::kDebounceTimer);
    }
    void RightClick(int x, int y)
    {
        Mouse(MouseAction::RightDown, x, y);
        Mouse(MouseAction::RightUp, x, y);
    }
    void Keys(int key, int times)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(ControlDriver::Key(*dialog, kMapId, key));
    }
    // Middle of the picture row of breaker position i in the left column.
    int LeftColumnY(int i) const { return Y(i + 5) + CellH() / 2; }

    QvdfConfig config;
    Owner owner;
    MapDialog* dialog = nullptr;
    std::unique_ptr<UserMap> map;
};

TEST_F(UserMapTest, PlacedWithTheLayoutsFixedSize)
{
    for (int templateId : {171, 172}) {
        Build(templateId);
        const MapLayoutSize& expected = templateId == 172 ? kSmallMap : kLargeMap;
        EXPECT_EQ(map->Small(), templateId == 172);
        EXPECT_EQ(dialog->Ctrl().GetPosition(), dialog->Item(kPlaceholder)->GetPosition());
        EXPECT_EQ(dialog->Ctrl().GetClientSize(), wxSize(expected.width, expected.height));
    }
}

// Each slot kind's picture at known pixels of both layouts: x is given in
// percent of the picture's width, y as a pixel row within one slot.
TEST_F(UserMapTest, SlotPicturesAtKnownPixels)
{
    for (int templateId : {171, 172}) {
        Build(templateId);
        const int w = Size().pictureWidth, sh = Size().slotHeight;
        const int left = X(3), right = X(11), mid = sh / 2;
        struct Case {
            const char* what;
            int x, y;
            Rgb colour;
        };
        const Case cases[] = {
            {"background between the columns", X(9), LeftColumnY(0), kBackground},
            {"border", 0, 100, kBorder},
            {"3-pole body", left + w / 2, Y(5) + mid, kBody},
            {"3-pole handle", left + w * 20 / 100, Y(5) + mid, kHandle},
            {"3-pole label", left + w * 70 / 100, Y(5) + mid, kLabel},
            {"3-pole tie bar between slots", left + w * 26 / 100, Y(6) + 1, kHandle},
            {"3-pole third handle", left + w * 20 / 100, Y(7) + mid, kHandle},
            {"filler after the 3-pole", left + w / 2, Y(8) + mid, kPlate},
            {"2-pole second handle", left + w * 20 / 100, Y(15) + mid, kHandle},
            {"2-pole tie bar below the first handle", left + w * 26 / 100, Y(14) + sh - 2, kHandle},
            {"filler after the 2-pole", left + w * 26 / 100, Y(16) + 1, kPlate},
            // The right column is mirrored: labels on the left, handles on the right.
            {"mirrored label", right + w * 20 / 100, Y(5) + mid, kLabel},
            {"mirrored handle", right + w * 70 / 100, Y(5) + mid, kHandle},
            {"1-pole has no tie bar", right + w * 74 / 100, Y(5) + sh - 2, kBody},
            {"right column filler", right + w / 2, Y(6) + mid, kPlate},
            {"main feed", X(7) + w * 20 / 100, Y(1) + mid, kHandle},
            {"main feed third pole", X(7) + w * 20 / 100, Y(3) + mid, kHandle},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Pixel(c.x, c.y), c.colour) << templateId << ": " << c.what;
    }
}

TEST_F(UserMapTest, HoverAndSelectionMarks)
{
    for (int templateId : {171, 172}) {
        Build(templateId);
        const int w = Size().pictureWidth, mid = Size().slotHeight / 2, left = X(3);
        // Hover the second slot of the 3-pole breaker: the whole breaker tints.
        Mouse(MouseAction::Move, left + 5, Y(6) + mid);
        EXPECT_EQ(Pixel(left + w / 2, Y(5) + mid), kBodyHover) << templateId;
        EXPECT_EQ(Pixel(left + w * 20 / 100, Y(7) + mid), kHandleHover) << templateId;
        // Moving on to a free slot untints the breaker and tints the plate.
        Mouse(MouseAction::Move, left + 5, Y(8) + mid);
        EXPECT_EQ(Pixel(left + w / 2, Y(5) + mid), kBody) << templateId;
        EXPECT_EQ(Pixel(left + w / 2, Y(8) + mid), kPlateHover) << templateId;
        // Off every slot the hover stays; leaving the control clears it.
        Mouse(MouseAction::Move, X(9), Y(8) + mid);
        EXPECT_EQ(Pixel(left + w / 2, Y(8) + mid), kPlateHover) << templateId;
        Mouse(MouseAction::Leave, -1, 10);
        EXPECT_EQ(Pixel(left + w / 2, Y(8) + mid), kPlate) << templateId;

        // The selection frame, three pixels wide inside the picture's edges.
        Click(left + 5, Y(7) + mid);
        const int bottom = Y(5) + 3 * Size().slotHeight;
        EXPECT_EQ(Pixel(left, Y(6)), kFrame) << templateId;
        EXPECT_EQ(Pixel(left + 2, Y(6)), kFrame) << templateId;
        EXPECT_EQ(Pixel(left + 3, Y(6)), kBody) << templateId;
        EXPECT_EQ(Pixel(left + w - 1, Y(6)), kFrame) << templateId;
        EXPECT_EQ(Pixel(left + w / 2, Y(5)), kFrame) << templateId;
        EXPECT_EQ(Pixel(left + w / 2, bottom - 1), kFrame) << templateId;
        EXPECT_EQ(Pixel(left + w / 2, bottom - 4), kBody) << templateId;
        // Choosing another slot moves the frame.
        Click(left + 5, Y(8) + mid);
        EXPECT_EQ(Pixel(left + 1, Y(6)), kBody) << templateId;
        EXPECT_EQ(Pixel(left + 1, Y(8) + mid), kFrame) << templateId;
    }
}

TEST_F(UserMapTest, SlotNumbersOnTheOuterSidesInLayout1AndLeftOfEachColumnInLayout0)
{
    const int row = 5; // first position of each column
    auto leftNumbers = [&] { return DarkPixels(X(1), Y(row), X(3), Y(row + 1)); };
    auto rightOuter = [&] { return DarkPixels(X(16), Y(row), X(18), Y(row + 1)); };
    auto rightInner = [&] { return DarkPixels(X(9), Y(row), X(11), Y(row + 1)); };
    EXPECT_GT(leftNumbers(), 0);
    EXPECT_GT(rightOuter(), 0);
    EXPECT_EQ(rightInner(), 0);

    config.Panels[0].Panel.Layout = 0;
    map->Rebuild();
    EXPECT_GT(leftNumbers(), 0);
    EXPECT_EQ(rightOuter(), 0);
    EXPECT_GT(rightInner(), 0);
    // Not mirrored in Layout 0: the handle is on the left.
    EXPECT_EQ(Pixel(X(11) + Size().pictureWidth * 20 / 100, LeftColumnY(0)), kHandle);

    Build(171, false);
    EXPECT_EQ(leftNumbers(), 0);
    EXPECT_EQ(rightOuter(), 0);
}

TEST_F(UserMapTest, AuxiliaryView)
{
    map->SetView(1);
    const int w = Size().pictureWidth, mid = Size().slotHeight / 2;
    // Position 1 (the subfeed) at rows 6..8 of the first column, position 0
    // free above it, the free row between them.
    EXPECT_EQ(Pixel(X(1) + w * 20 / 100, Y(6) + mid), kHandle);
    EXPECT_EQ(Pixel(X(1) + w * 20 / 100, Y(8) + mid), kHandle);
    EXPECT_EQ(Pixel(X(1) + w / 2, Y(2) + mid), kPlate);
    EXPECT_EQ(Pixel(X(1) + w / 2, Y(5) + mid), kBackground);
    EXPECT_EQ(Pixel(X(13) + w / 2, Y(2) + mid), kPlate);
    Click(X(1) + 5, Y(5) + mid); // the free row hits nothing
    EXPECT_TRUE(owner.Take().empty());
    Click(X(1) + 5, Y(7) + mid);
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 3 0"});
    map->SetView(0);
    EXPECT_EQ(map->SelectedSlot(), -1); // each view has its own selection
}

// Offsets that are not whole cells (small layout: 24-pixel rows, 32-pixel
// steps) still find the slot under the pointer.
TEST_F(UserMapTest, HitTestThroughScrolledOffsets)
{
    struct Case {
        int templateId;
        int arrowsDown;
        int x, y; // pointer in the control
        std::string selected;
    };
    const Case cases[] = {
        {171, 2, 4 * 25 + 5, 3 * 32 + 5, "select 2 0"}, // offset 64: grid row 3 is position 0
        {171, 2, 4 * 25 + 5, 2 * 32 + 5, ""},           // row 4: between the feed and the column
        {171, 0, 8 * 25, 1 * 32 + 2, "select 1 0"},     // the main feed
        {171, 21, 11 * 25 + 5, 0, "select 0 -1"},       // offset 672, 21 rows: right column, row 21
        {172, 1, 60, 90, "select 2 0"},                 // offset 32: 90 + 32 = 122, row 5
        {172, 1, 60, 86, ""},                           // 118: row 4, nothing
        {172, 1, 60, 165, "select 0 -1"},               // 197: row 8, the free position after the breaker
        {172, 3, 60, 24 + 2, "select 2 0"},             // offset 96, 4 whole rows: row 1 + 4
    };
    for (const Case& c : cases) {
        Build(c.templateId);
        Keys(kKeyDown, c.arrowsDown);
        EXPECT_EQ(map->ScrollPos(), std::min(32 * c.arrowsDown, 672));
        Click(c.x, c.y);
        std::vector<std::string> expected;
        if (!c.selected.empty())
            expected.push_back(c.selected);
        EXPECT_EQ(owner.Take(), expected) << c.templateId << " " << c.arrowsDown << " " << c.x << "," << c.y;
    }
}

TEST_F(UserMapTest, ClicksAreDebouncedAndReselectingTellsNothing)
{
    const int x = X(3) + 5;
    Mouse(MouseAction::LeftDown, x, LeftColumnY(3));
    Mouse(MouseAction::LeftUp, x, LeftColumnY(3));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 0 -1"});
    EXPECT_TRUE(dialog->Ctrl().TimerRunning(BitmapCtrl::kDebounceTimer));
    // A second press before the 300 ms are up never reaches the map.
    Mouse(MouseAction::LeftDown, x, LeftColumnY(0));
    Mouse(MouseAction::LeftUp, x, LeftColumnY(0));
    EXPECT_TRUE(owner.Take().empty());
    // After them it does; the debounce timer stops at its first tick.
    dialog->Ctrl().DispatchTimer(BitmapCtrl::kDebounceTimer);
    EXPECT_FALSE(dialog->Ctrl().TimerRunning(BitmapCtrl::kDebounceTimer));
    Click(x, LeftColumnY(1));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 2 0"});
    // Another slot of the same breaker, and the same free slot twice: no news.
    Click(x, LeftColumnY(2));
    EXPECT_TRUE(owner.Take().empty());
    Click(x, LeftColumnY(3));
    Click(x, LeftColumnY(3));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 0 -1"});
    EXPECT_EQ(map->SelectedSlot(), MapModel::BreakerSlot(3));
}

TEST_F(UserMapTest, DoubleClickEditsAnOccupiedSlot)
{
    const int x = X(3) + 5;
    Mouse(MouseAction::LeftDoubleClick, x, LeftColumnY(10));
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"select 2 1", "edit"}));
    Mouse(MouseAction::LeftDoubleClick, x, LeftColumnY(9));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"edit"}); // the same breaker
    Mouse(MouseAction::LeftDoubleClick, x, LeftColumnY(11));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 0 -1"});
    Mouse(MouseAction::LeftDoubleClick, X(9), LeftColumnY(11)); // no slot
    EXPECT_TRUE(owner.Take().empty());
}

// One case per popup of the context menu, shown through the prompt seam;
// the chosen command reaches the owner after the slot was selected.
TEST_F(UserMapTest, RightClickPopupsBySlotKind)
{
    struct Case {
        const char* what;
        int view, x, y;
        std::string menu;   // "" for no popup
        std::string chosen; // the item picked, "" for none
        std::vector<std::string> calls;
    };
    const int left = X(3) + 5, aux = X(1) + 5, mid = 12;
    const std::string add = "Add Breaker>";
    const Case cases[] = {
        {"breaker", 0, left, LeftColumnY(1), "Delete Breaker", "Delete Breaker", {"select 2 0", "delete"}},
        {"main feed", 0, X(8), Y(2) + mid, "", "", {"select 1 0"}},
        {"last of the column", 0, left, LeftColumnY(20), add + "One-Pole", "One-Pole", {"select 0 -1", "add 1"}},
        {"second-last", 0, left, LeftColumnY(19), add + "One-Pole,Two-Pole", "Two-Pole", {"select 0 -1", "add 2"}},
        {"index 4",
         0,
         left,
         LeftColumnY(4),
         add + "One-Pole,Two-Pole,Three-Pole",
         "Three-Pole",
         {"select 0 -1", "add 3"}},
        {"index 3, free group",
         0,
         left,
         LeftColumnY(3),
         add + "One-Pole,Two-Pole,Three-Pole|Add Subfeed",
         "Add Subfeed",
         {"select 0 -1", "add subfeed"}},
        {"nothing chosen",
         0,
         left,
         LeftColumnY(6),
         add + "One-Pole,Two-Pole,Three-Pole|Add Subfeed",
         "",
         {"select 0 -1"}},
        {"auxiliary top row", 1, aux, Y(2) + mid, "Add Subfeed", "Add Subfeed", {"select 0 -1", "add subfeed"}},
        {"auxiliary second row", 1, aux, Y(3) + mid, "", "", {"select 0 -1"}},
        {"auxiliary subfeed", 1, aux, Y(8) + mid, "Delete Breaker", "Delete Breaker", {"select 3 0", "delete"}},
        {"no slot", 0, X(9), LeftColumnY(2), "", "", {}},
    };
    for (const Case& c : cases) {
        map->SetView(c.view);
        MenuScript prompts;
        if (!c.chosen.empty())
            prompts.ExpectPopupItem(c.chosen);
        else if (!c.menu.empty())
            prompts.ExpectPopup(wxID_NONE);
        RightClick(c.x, c.y);
        EXPECT_EQ(prompts.menus, c.menu.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.menu})
            << c.what;
        EXPECT_EQ(owner.Take(), c.calls) << c.what;
    }
}

TEST_F(UserMapTest, WheelKeysAndScrollStrip)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        int offset, bar;
    };
    const int stripX = Size().width - 3;
    const Step steps[] = {
        {"page up at the top", [&] { Keys(kKeyPageUp, 1); }, 0, 0},
        {"arrow down", [&] { Keys(kKeyDown, 1); }, 32, 5},
        {"numeric pad 2", [&] { Keys(WXK_NUMPAD2, 1); }, 64, 10},
        {"page down", [&] { Keys(kKeyPageDown, 1); }, 128, 20},
        {"numeric pad 8", [&] { Keys(WXK_NUMPAD8, 1); }, 96, 15},
        {"arrow up", [&] { Keys(kKeyUp, 1); }, 64, 10},
        {"other key", [&] { Keys('A', 1); }, 64, 10},
        {"wheel down over the map", [&] { Mouse(MouseAction::Wheel, 50, 50, -120); }, 128, 20},
        {"wheel up over the map", [&] { Mouse(MouseAction::Wheel, 50, 50, 120); }, 64, 10},
        {"wheel down over the dialog", [&] { map->ForwardWheel(-120); }, 128, 20},
        {"wheel up over the dialog", [&] { map->ForwardWheel(240); }, 64, 10},
        {"21 arrows reach the end", [&] { Keys(kKeyDown, 21); }, 672, 100},
        {"page down at the end", [&] { Keys(kKeyPageDown, 1); }, 672, 100},
        {"page up", [&] { Keys(kKeyPageUp, 1); }, 608, 91},
        // Strip at 91 %: a click at 89 % is within the dead zone; one at 50 %
        // moves up by the difference, 41.
        {"strip click close by", [&] { Click(stripX, Size().height * 89 / 100); }, 608, 91},
        {"strip click far above", [&] { Click(stripX, Size().height / 2); }, 567, 85},
        {"strip drag of 100 down",
         [&] {
             Mouse(MouseAction::LeftDown, stripX, 100);
             Mouse(MouseAction::LeftUp, stripX, 200);
             dialog->Ctrl().DispatchTimer(BitmapCtrl::kDebounceTimer);
         },
         663, 99},
        {"strip drag of 50 up",
         [&] {
             Mouse(MouseAction::LeftDown, stripX, 200);
             Mouse(MouseAction::LeftUp, stripX, 150);
             dialog->Ctrl().DispatchTimer(BitmapCtrl::kDebounceTimer);
         },
         631, 94},
        {"press in the strip, released after leaving it",
         [&] {
             Mouse(MouseAction::LeftDown, stripX, 200);
             Mouse(MouseAction::Move, stripX - 40, 300);
             Mouse(MouseAction::LeftUp, stripX, 300);
             dialog->Ctrl().DispatchTimer(BitmapCtrl::kDebounceTimer);
         },
         631, 94},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(map->ScrollPos(), s.offset) << s.what;
        EXPECT_EQ(map->ScrollBarPosition(), s.bar) << s.what;
        EXPECT_FALSE(dialog->Ctrl().HasCapture()) << s.what;
    }
    EXPECT_TRUE(owner.Take().empty()); // strip clicks select nothing
}

TEST_F(UserMapTest, ScrollingShowsTheLowerPartOfThePicture)
{
    const int x = X(3) + Size().pictureWidth * 20 / 100;
    const int stripMid = Size().width - 5;
    EXPECT_EQ(Pixel(x, Y(7) + 16), kHandle);
    EXPECT_EQ(Pixel(stripMid, 10), (Rgb{128, 128, 128})); // the scroll bar's thumb at the top
    Keys(kKeyDown, 2);                                    // 64 pixels: position 2's row is now row 5
    EXPECT_EQ(Pixel(x, Y(5) + 16), kHandle);
    EXPECT_EQ(Pixel(x, Y(6) + 16), kPlate);
    Keys(kKeyDown, 21);
    EXPECT_EQ(Pixel(stripMid, 10), (Rgb{224, 224, 224}));
    EXPECT_EQ(Pixel(stripMid, Size().height - 10), (Rgb{128, 128, 128}));
}

TEST_F(UserMapTest, NothingScrollsBeforeTheRangeIsSet)
{
    map.reset();
    map = std::make_unique<UserMap>(171, owner);
    map->Init(dialog->Ctrl());
    map->Place(*dialog->Item(kPlaceholder));
    Keys(kKeyDown, 3);
    map->ForwardWheel(-120);
    EXPECT_EQ(map->ScrollPos(), 0);
    EXPECT_EQ(map->ScrollBarPosition(), 0);
    map->SetupScroll();
    Keys(kKeyDown, 1);
    EXPECT_EQ(map->ScrollPos(), 32);
}

// Moves over the dialog come in the dialog's coordinates.
TEST_F(UserMapTest, ForwardedMouseMovesHoverTheSlotUnderThePointer)
{
    const wxPoint at = dialog->Ctrl().GetPosition();
    const int w = Size().pictureWidth, mid = Size().slotHeight / 2;
    Keys(kKeyDown, 2);
    // Position 4 is drawn on row 7 now.
    map->ForwardMouseMove(*dialog, at + wxPoint(X(3) + 5, Y(7) + mid));
    EXPECT_EQ(map->HoveredSlot(), MapModel::BreakerSlot(4));
    EXPECT_EQ(Pixel(X(3) + w / 2, Y(7) + mid), kPlateHover);
    // Above or below the map nothing is under the pointer, even where the
    // scrolled-out rows would be.
    map->ForwardMouseMove(*dialog, at + wxPoint(X(8), -20)); // the main feed, scrolled out
    map->ForwardMouseMove(*dialog, at + wxPoint(X(3) + 5, Size().height + 5));
    EXPECT_EQ(map->HoveredSlot(), MapModel::BreakerSlot(4));
}

TEST_F(UserMapTest, AnOpenEditKeepsTheKeyboardFocus)
{
    dialog->Show();
    wxWindow* edit = dialog->Item(kEdit);
    edit->SetFocus();
    ASSERT_TRUE(GuiTest::RunUntil([&] { return wxWindow::FindFocus() == edit; }));
    owner.editOpen = true;
    const wxPoint at = dialog->Ctrl().GetPosition();
    map->ForwardMouseMove(*dialog, at + wxPoint(X(3) + 5, LeftColumnY(4)));
    Mouse(MouseAction::Move, X(3) + 5, LeftColumnY(5));
    map->Refresh();
    // Time for a fault to move the focus; nothing is waited for.
    GuiTest::RunFor(50);
    EXPECT_EQ(wxWindow::FindFocus(), edit);
    EXPECT_EQ(map->HoveredSlot(), MapModel::BreakerSlot(5));

    owner.editOpen = false;
    map->ForwardMouseMove(*dialog, at + wxPoint(X(3) + 5, LeftColumnY(6)));
    EXPECT_TRUE(GuiTest::RunUntil([&] { return wxWindow::FindFocus() == &dialog->Ctrl(); }));
}

TEST_F(UserMapTest, SelectionAndHoverPerPanelSurviveRebuild)
{
    PanelBlock& b = config.Panels[1];
    b.Panel.BreakerCnt = 1;
    b.Breakers[0].Position = 2;
    b.Breakers[0].Poles = 1;
    map->Rebuild();
    Click(X(3) + 5, LeftColumnY(10));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 2 1"});
    map->SetPanel(1);
    EXPECT_EQ(map->SelectedSlot(), -1);
    EXPECT_EQ(Pixel(X(3) + Size().pictureWidth / 2, LeftColumnY(10)), kPlate);
    Click(X(3) + 5, LeftColumnY(1));
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"select 2 0"});
    map->SetPanel(0);
    map->Rebuild();
    EXPECT_EQ(map->SelectedSlot(), MapModel::BreakerSlot(9));
    EXPECT_EQ(Pixel(X(3) + 1, LeftColumnY(10)), kFrame);
    // The dialog restores a remembered selection without being told back.
    EXPECT_TRUE(map->SelectRecord(2, 2));
    EXPECT_EQ(map->SelectedSlot(), MapModel::BreakerSlot(21));
    EXPECT_EQ(Pixel(X(3) + 1, LeftColumnY(10)), kBody);
    EXPECT_TRUE(owner.Take().empty());
}

} // namespace
