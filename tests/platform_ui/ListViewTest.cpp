/*
 * Tests ListView through a dialog with three lists: a report-mode table with grid lines, a
 * list-mode list and a disabled one. Before each test the fixture builds the dialog and gives the
 * table three columns. Tests then insert rows, switch modes, select rows and send clicks through
 * ControlDriver. They check each result twice: through the ListView's own accessors and through
 * the toolkit's view of the same rows. The probe's handlers record the row each right or double
 * click reports, so tests compare those vectors.
 */
#include "ListView.h"

#include "ControlDriver.h"
#include "GuiTestEnvironment.h"
#include "PictureKit.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

using namespace DialogStyle;
using K = ControlKind;

namespace {

// Control ids shared by the template entries and by every lookup through Item, ItemAs and
// ControlDriver.
constexpr int kTable = 10, kIcons = 11, kOff = 12;

// A template dialog that keeps, in order, the rows reported to its click handlers.
class ListProbe : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        // A function-local static, built once and shared by every ListProbe; the first test reads
        // kGridLines back as report mode with both rules, and kListMode as list mode without grid
        // lines.
        static const DialogTemplate t{8,
                                      "Lists",
                                      200,
                                      120,
                                      8,
                                      {{K::ListView, kTable, "", 4, 4, 190, 50, kGridLines},
                                       {K::ListView, kIcons, "", 4, 58, 90, 50, kListMode},
                                       {K::ListView, kOff, "", 100, 58, 90, 50, kDisabled}}};
        return t;
    }

    ListProbe() : TemplateDialog(nullptr, Tmpl())
    {
        // Each handler pushes the row it is given; a right click below the last row arrives as -1.
        // kOff gets a handler too, so a refused click on it shows that being disabled, not a
        // missing handler, is what stops it.
        OnRowRightClick(kTable, [this](int row) { rightClicks.push_back(row); });
        OnRowDoubleClick(kTable, [this](int row) { doubleClicks.push_back(row); });
        OnRowRightClick(kOff, [this](int row) { rightClicks.push_back(row); });
    }

    // Dereferences without a check, so it relies on the template having made kTable a ListView.
    ListView& Table() { return *ItemAs<ListView>(kTable); }

    // Appended in arrival order; the tests compare whole vectors, so an extra or repeated call
    // fails them.
    std::vector<int> rightClicks, doubleClicks;
};

class ListViewTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // GTEST_SKIP in the base SetUp only leaves that function, so without this check a dialog
        // would be built with no display.
        if (IsSkipped())
            return;
        probe = new ListProbe;
        // Widths 80, 60 and 50; the first column keeps the default left alignment. Later tests
        // rely on these values, for example the 60 of the Size column in the widening test.
        probe->Table().SetColumns({{"Name", 80}, {"Size", 60, ListAlign::Right}, {"Load", 50, ListAlign::Centre}});
    }
    void TearDown() override
    {
        // probe stays null when the test was skipped; the dialog is removed with Destroy, the
        // toolkit's way for top-level windows.
        if (probe)
            probe->Destroy();
    }
    ListProbe* probe = nullptr;
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(ListViewTest, TemplateGivesModesAndGridLines)
{
    auto* icons = probe->ItemAs<ListView>(kIcons);
    ASSERT_NE(icons, nullptr);
    EXPECT_FALSE(icons->IsReportMode());
    EXPECT_FALSE(icons->HasGridLines());
    EXPECT_TRUE(probe->Table().IsReportMode());
    EXPECT_TRUE(probe->Table().HasGridLines());
    EXPECT_TRUE(probe->Table().HasFlag(wxLC_HRULES) && probe->Table().HasFlag(wxLC_VRULES));
}

// Reads each column back from the toolkit; both title and format are asked for in the mask, since
// GetColumn fills only the masked fields.
TEST_F(ListViewTest, ColumnsKeepTitleWidthAndAlignment)
{
    ListView& list = probe->Table();
    ASSERT_EQ(list.GetColumnCount(), 3);
    const struct {
        int column;
        const char* title;
        int width;
        wxListColumnFormat format;
    } cases[] = {{0, "Name", 80, wxLIST_FORMAT_LEFT},
                 {1, "Size", 60, wxLIST_FORMAT_RIGHT},
                 {2, "Load", 50, wxLIST_FORMAT_CENTRE}};
    for (const auto& c : cases) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        ASSERT_TRUE(list.GetColumn(c.column, item));
        EXPECT_EQ(item.GetText(), c.title);
        EXPECT_EQ(item.GetAlign(), c.format) << c.title;
        EXPECT_EQ(list.GetColumnWidth(c.column), c.width) << c.title;
    }
    // Column 3 is one past the last of three, so ResizeColumn refuses it.
    EXPECT_TRUE(list.ResizeColumn(0, 120));
    EXPECT_EQ(list.GetColumnWidth(0), 120);
    EXPECT_FALSE(list.ResizeColumn(3, 10));
}

// Trace: "first" goes to 0, then "second" at 0 pushes it to 1; 99 and -1 are past the end, so they
// append at 2 and 3. Row 1 is therefore "first" and row 0 "second", which is where the two SetCell
// calls land. With four rows and three columns, row 4 and column 3 are refused.
TEST_F(ListViewTest, RowsInsertAtTopOrEndAndHoldCellsImagesData)
{
    ListView& list = probe->Table();
    EXPECT_EQ(list.InsertRow(0, "first", 3), 0);
    EXPECT_EQ(list.InsertRow(0, "second", 1), 0); // at the top: the newest first
    EXPECT_EQ(list.InsertRow(99, "last"), 2);     // past the end: appended
    EXPECT_EQ(list.InsertRow(-1, "appended"), 3);
    EXPECT_TRUE(list.SetCell(1, 1, " 2-Pole 20 A"));
    EXPECT_TRUE(list.SetCell(0, 2, "5.0 %"));
    EXPECT_FALSE(list.SetCell(4, 0, "no such row"));
    EXPECT_FALSE(list.SetCell(0, 3, "no such column"));
    EXPECT_EQ(ControlDriver::Rows(*probe, kTable),
              (Rows{{"second", "", "5.0 %"}, {"first", " 2-Pole 20 A", ""}, {"last", "", ""}, {"appended", "", ""}}));
    // Images follow their rows: "second" was inserted with 1 and "first" with 3; "last" got none,
    // which reads as -1.
    EXPECT_EQ(list.RowImage(0), 1);
    EXPECT_EQ(list.RowImage(1), 3);
    EXPECT_EQ(list.RowImage(2), -1);
    EXPECT_TRUE(list.SetRowImage(2, 2));
    EXPECT_EQ(list.RowImage(2), 2);
    EXPECT_TRUE(list.SetRowData(1, 42));
    EXPECT_EQ(list.RowData(1), 42);
    // Reading a row that does not exist gives an empty text and image -1 rather than a failure.
    EXPECT_EQ(list.Cell(7, 0), "");
    EXPECT_EQ(list.RowImage(7), -1);
    // What the toolkit shows is what the rows hold.
    EXPECT_EQ(list.GetItemText(1, 1), " 2-Pole 20 A");

    // One row out: the rows below move up, cells and data with them.
    EXPECT_TRUE(list.DeleteRow(0));
    // Three rows remain, so 3 and -1 are both out of range.
    EXPECT_FALSE(list.DeleteRow(3));
    EXPECT_FALSE(list.DeleteRow(-1));
    EXPECT_EQ(ControlDriver::Rows(*probe, kTable),
              (Rows{{"first", " 2-Pole 20 A", ""}, {"last", "", ""}, {"appended", "", ""}}));
    // The 42 was set on "first" at row 1; after row 0 is deleted it is read from row 0.
    EXPECT_EQ(list.RowData(0), 42);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 1), " 2-Pole 20 A");

    list.DeleteAllRows();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    // After DeleteAllRows the list is empty, so inserting at 0 gives index 0 again.
    EXPECT_EQ(list.InsertRow(0, "again"), 0);
}

TEST_F(ListViewTest, ImagesAreSixteenSquare)
{
    ListView& list = probe->Table();
    // Two pictures of different sizes, each a plain fill, since the drawing callbacks do nothing.
    list.SetImages({PictureKit::Draw(16, 16, *wxGREEN, [](wxDC&) {}), PictureKit::Draw(32, 24, *wxRED, [](wxDC&) {})});
    wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(images->GetBitmap(i).GetSize(), wxSize(16, 16));
    // The 32 x 24 picture was all red, so its centre pixel stays red after the list brings it to
    // 16 x 16.
    EXPECT_EQ(PictureKit::PixelAt(images->GetBitmap(1), 8, 8), *wxRED);
}

TEST_F(ListViewTest, ModeChangeKeepsRowsColumnsAndSelection)
{
    ListView& list = probe->Table();
    list.InsertRow(0, "b1", 2);
    list.SetCell(0, 1, "20 A");
    list.SetRowData(0, 7);
    list.InsertRow(1, "b2", 0);
    list.SetCell(1, 2, "1.5 %");
    // Sets row 1 as the selection, image, data and cell values before switching modes; the test
    // expects every one of them back afterwards.
    list.SelectRow(1);
    Rows before = ControlDriver::Rows(*probe, kTable);

    list.SetReportMode(false);
    EXPECT_FALSE(list.IsReportMode());
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Cell(0, 0), "b1");
    // Cells the list mode does not show are kept for the table.
    EXPECT_TRUE(list.SetCell(1, 1, "30 A"));

    EXPECT_TRUE(list.ResizeColumn(1, 70));

    list.SetReportMode(true);
    EXPECT_TRUE(list.IsReportMode());
    // Going back to report mode brings back the grid lines from the template.
    EXPECT_TRUE(list.HasFlag(wxLC_HRULES));
    // The list-mode edit of row 1, column 1 is added to the snapshot taken before the switch.
    before[1][1] = "30 A";
    EXPECT_EQ(ControlDriver::Rows(*probe, kTable), before);
    EXPECT_EQ(list.GetColumnWidth(1), 70);
    EXPECT_EQ(list.RowImage(0), 2);
    EXPECT_EQ(list.RowImage(1), 0);
    EXPECT_EQ(list.RowData(0), 7);
    EXPECT_EQ(list.SelectedRow(), 1);
}

TEST_F(ListViewTest, SelectionByRow)
{
    ListView& list = probe->Table();
    for (const char* name : {"a", "b", "c"})
        list.InsertRow(list.RowCount(), name);
    // A new list starts with no selection (-1).
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_TRUE(ControlDriver::SelectRow(*probe, kTable, 2));
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_TRUE(list.SelectRow(0));
    EXPECT_EQ(list.SelectedRow(), 0); // single selection: the old one goes
    // -1 clears the selection and counts as success; row 3 is past the three rows and is refused.
    EXPECT_TRUE(list.SelectRow(-1));
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_FALSE(list.SelectRow(3));
    // ControlDriver refuses -1, unlike SelectRow on the list itself.
    EXPECT_FALSE(ControlDriver::SelectRow(*probe, kTable, -1));
}

TEST_F(ListViewTest, RightAndDoubleClickReachHandlersWithTheRow)
{
    ListView& list = probe->Table();
    for (const char* name : {"a", "b", "c"})
        list.InsertRow(list.RowCount(), name);
    EXPECT_TRUE(ControlDriver::RightClickRow(*probe, kTable, 1));
    // A right click also selects the row it lands on.
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_TRUE(ControlDriver::DoubleClickRow(*probe, kTable, 2));
    // A click on a missing row fails and reaches no handler, so rightClicks holds only the 1.
    EXPECT_FALSE(ControlDriver::RightClickRow(*probe, kTable, 3)); // no such row
    EXPECT_EQ(probe->rightClicks, std::vector<int>{1});
    EXPECT_EQ(probe->doubleClicks, std::vector<int>{2});

    probe->ItemAs<ListView>(kOff)->InsertRow(0, "x");
    // kOff is disabled, so the click is refused even though kOff has a handler; the count stays at
    // 1.
    EXPECT_FALSE(ControlDriver::RightClickRow(*probe, kOff, 0)); // disabled
    EXPECT_EQ(probe->rightClicks.size(), 1u);
}

TEST_F(ListViewTest, ColumnsWidenToTheirTextsAndNeverNarrow)
{
    ListView& list = probe->Table();
    const std::string wide = "12-16-26 15:54:33";
    // WidthToShow gives the width this text needs; it must exceed column 0's 80 for the test to
    // show any widening.
    const int need = list.WidthToShow(wide);
    EXPECT_GT(need, 80);
    // The widest of the texts decides the width. The ListView's own record (Column) and the
    // toolkit's width must both match.
    EXPECT_TRUE(list.WidenColumnFor(0, {"x", wide, "y"}));
    EXPECT_EQ(list.Column(0).width, need);
    EXPECT_EQ(list.GetColumnWidth(0), need);
    // It returns true even when nothing changes: 60 is already wide enough for "1", and a column
    // is never made narrower. Column 3 does not exist and is refused.
    EXPECT_TRUE(list.WidenColumnFor(1, {"1"}));
    EXPECT_EQ(list.Column(1).width, 60) << "a column wider than its texts keeps its width";
    EXPECT_FALSE(list.WidenColumnFor(3, {wide}));
    // The width survives a change of mode.
    list.SetReportMode(false);
    list.SetReportMode(true);
    EXPECT_EQ(list.GetColumnWidth(0), need);
}

// A list with a right-click handler keeps the mouse's right clicks, on a row
// and below the last one, from the window's context menu; the keyboard's
// request from that list and a right click on a list without a handler
// still open it.
TEST_F(ListViewTest, RightClicksOfAListWithAHandlerOpenNoContextMenu)
{
    // Prompt-script failures become test failures; ShownLog records every prompt or menu that was
    // shown.
    PromptScript prompts(PROMPT_FAILURES);
    // Gives the dialog an about item, so there is a context menu for the requests below to open.
    probe->EnableAboutItem("&About Lists...");
    ListView& list = probe->Table();
    for (const char* name : {"a", "b", "c"})
        list.InsertRow(list.RowCount(), name);
    EXPECT_TRUE(ControlDriver::RightClickRow(*probe, kTable, 1));
    EXPECT_TRUE(ControlDriver::RightClickBelowRows(*probe, kTable));
    // The click on row 1 gives 1; the click below the rows gives -1.
    EXPECT_EQ(probe->rightClicks, (std::vector<int>{1, -1}));
    EXPECT_TRUE(prompts.ShownLog().empty());

    const struct {
        int id;
        wxPoint where;
    } requests[] = {{kTable, wxDefaultPosition}, {kIcons, wxPoint(20, 80)}};
    for (const auto& r : requests) {
        // Each request must open one popup, which the script closes with no choice made.
        prompts.ExpectPopup(wxID_NONE);
        wxWindow* from = probe->Item(r.id);
        wxContextMenuEvent request(wxEVT_CONTEXT_MENU, r.id, r.where);
        request.SetEventObject(from);
        // The event goes straight to the list's own handler, not through the X server.
        from->GetEventHandler()->ProcessEvent(request);
    }
    // Fails the test if a popup the script expected never came.
    prompts.VerifyDone();
}

} // namespace
