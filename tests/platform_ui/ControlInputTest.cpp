// The new controls under real input (the X server's mouse and keyboard) on
// a shown dialog, to prove that the toolkit's own events reach them.
#include "DisplayCheckBox.h"
#include "GuiTestEnvironment.h"
#include "ListView.h"
#include "OwnerDrawnCtrl.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

enum : int { kEdit = 10, kMap, kButton, kLabel, kQuiet, kPicture, kShown, kAuto, kList };

// Green top half, yellow bottom half; records the input it gets.
class Halves : public OwnerDrawing {
public:
    void Paint(wxDC& dc, int width, int height) override
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxGREEN_BRUSH);
        dc.DrawRectangle(0, 0, width, height / 2);
        dc.SetBrush(*wxYELLOW_BRUSH);
        dc.DrawRectangle(0, height / 2, width, height - height / 2);
    }
    void OnMouse(DrawingHost& host, const MouseInput& input) override
    {
        mice.push_back(input);
        if (input.action == MouseAction::LeftDown)
            host.CaptureMouse();
        if (input.action == MouseAction::LeftUp)
            host.ReleaseMouse();
    }
    void OnKey(DrawingHost&, int key) override { keys.push_back(key); }

    std::vector<MouseInput> mice;
    std::vector<int> keys;

    bool Got(MouseAction action) const
    {
        for (const MouseInput& m : mice)
            if (m.action == action)
                return true;
        return false;
    }
};

class InputDialog : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{11,
                                      "Input",
                                      420,
                                      140,
                                      8,
                                      {{K::Edit, kEdit, "", 4, 4, 60, 12},
                                       {K::OwnerDrawn, kMap, "", 4, 20, 100, 100},
                                       {K::PushButton, kButton, "Next", 110, 20, 40, 14},
                                       {K::Static, kLabel, "Click me", 110, 40, 50, 10, kNotify},
                                       {K::Static, kQuiet, "Quiet", 110, 52, 50, 10},
                                       {K::Picture, kPicture, "", 110, 64, 24, 24, kNotify},
                                       {K::CheckBox, kShown, "Shown", 110, 92, 60, 10, kDisplayOnly | kTextLeft},
                                       {K::CheckBox, kAuto, "Auto", 110, 104, 60, 10, kTextLeft},
                                       {K::ListView, kList, "", 176, 4, 240, 100, kGridLines}}};
        return t;
    }
    InputDialog() : TemplateDialog(nullptr, Tmpl())
    {
        ItemAs<OwnerDrawnCtrl>(kMap)->SetDrawing(&drawing);
        for (int id : {kLabel, kQuiet, kPicture, kShown}) {
            OnClicked(id, [this, id] { clicks.push_back(id); });
            OnDoubleClicked(id, [this, id] { doubleClicks.push_back(id); });
        }
        auto* list = ItemAs<ListView>(kList);
        list->SetColumns({{"Name", 100}});
        for (const char* name : {"a", "b"})
            list->InsertRow(list->RowCount(), name);
        OnRowRightClick(kList, [this](int row) { rightClicks.push_back(row); });
        EnableAboutItem("&About Input...");
    }
    Halves drawing;
    std::vector<int> clicks, doubleClicks, rightClicks;
};

// What the screen shows of a rectangle in screen coordinates, read anew
// from the X server each time; an empty image when it cannot be read.
// GDK tells the drawing library that the root window changed outside it;
// through a wxScreenDC the library answers later reads from its copy of an
// earlier one, taken before the window drew what the test waits for.
wxImage ScreenArea(const wxRect& rect)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width,
                                                   rect.height);
    if (!pixbuf)
        return wxImage();
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar* pixel = pixels + y * stride + x * channels;
            image.SetRGB(x, y, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

// What the screen shows of a window's rectangle in its parent.
wxImage ScreenImage(wxWindow& window)
{
    const wxRect rect = window.GetRect();
    return ScreenArea(wxRect(window.GetParent()->ClientToScreen(rect.GetPosition()), rect.GetSize()));
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize()
        && std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Every pixel of one colour (or none at all): nothing drawn on the background.
bool Blank(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    for (size_t i = 3; i < bytes; ++i)
        if (data[i] != data[i % 3])
            return false;
    return true;
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class ControlInputTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (IsSkipped())
            return;
        dialog = new InputDialog;
        dialog->CentreOnScreen();
        dialog->Show();
        ASSERT_TRUE(GuiTest::WaitShown(*dialog)) << "the dialog never came on the screen";
    }
    void TearDown() override
    {
        // Gone from the screen before the next test looks at it.
        if (dialog) {
            EXPECT_TRUE(GuiTest::DestroyAndSettle(dialog)) << "the dialog was never deleted";
        }
    }
    wxPoint ScreenPointOf(int id, int x, int y) { return dialog->Item(id)->ClientToScreen(wxPoint(x, y)); }

    InputDialog* dialog = nullptr;
};

TEST_F(ControlInputTest, NotifyStaticsAndPicturesGetRealClicks)
{
    GuiTest::ClickOn(*dialog->Item(kLabel));
    GuiTest::ClickOn(*dialog->Item(kQuiet));
    GuiTest::WaitPastDoubleClickTime();
    wxUIActionSimulator sim;
    wxRect rect = dialog->Item(kPicture)->GetScreenRect();
    sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    GuiTest::Settle();
    sim.MouseDblClick();
    EXPECT_TRUE(GuiTest::RunUntil([this] { return !dialog->doubleClicks.empty(); }))
        << "no double click reached the picture";
    GuiTest::Settle(); // the closing release
    EXPECT_EQ(dialog->doubleClicks, std::vector<int>{kPicture});
    // The double click is one click and the double click, however the
    // toolkit reports its second press.
    EXPECT_EQ(dialog->clicks, (std::vector<int>{kLabel, kPicture}));
}

TEST_F(ControlInputTest, RealRightClicksOnAListStayWithTheList)
{
    PromptScript prompts(PROMPT_FAILURES);
    auto* list = dialog->ItemAs<ListView>(kList);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(1, row));
    const wxPoint onRow = list->ClientToScreen(row.GetPosition() + wxSize(10, row.height / 2));
    const wxPoint belowRows = list->ClientToScreen(wxPoint(10, list->GetClientSize().y - 6));
    wxUIActionSimulator sim;
    for (const wxPoint& at : {belowRows, onRow}) {
        sim.MouseMove(at);
        GuiTest::Settle();
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        GuiTest::Settle();
    }
    // Until a row is current the toolkit tells "no row" first, also for a
    // click on a row.
    ASSERT_FALSE(dialog->rightClicks.empty());
    EXPECT_EQ(dialog->rightClicks.back(), 1);
    for (size_t i = 0; i + 1 < dialog->rightClicks.size(); ++i)
        EXPECT_EQ(dialog->rightClicks[i], -1);
    EXPECT_TRUE(prompts.ShownLog().empty()) << "no context menu over the list";

    // Elsewhere in the window the context menu stays.
    prompts.ExpectPopup(wxID_NONE);
    sim.MouseMove(ScreenPointOf(kQuiet, 2, 2));
    GuiTest::Settle();
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(GuiTest::RunUntil([&prompts] { return prompts.Pending() == 0; })) << "no context menu came";
}

// A column as wide as WidthToShow says shows its text as a wider column
// does; a pixel narrower and the toolkit cuts it short.
TEST_F(ControlInputTest, ListColumnWidthToShowATextWhole)
{
    auto* list = dialog->ItemAs<ListView>(kList);
    const std::string text = "12-16-26 15:54";
    const int width = list->WidthToShow(text);
    list->SetColumns({{"", width - 1}, {"", width}, {"", width + 40}});
    for (int column = 0; column < 3; ++column)
        list->SetCell(0, column, text);
    wxRect row;
    // The start of each cell, as wide as the narrowest column short of its
    // rule (drawn two pixels inside the column's right edge).
    auto cell = [&](int x) {
        const wxPoint at = list->ClientToScreen(wxPoint(row.x + x, row.y + 1));
        return ScreenArea(wxRect(at, wxSize(width - 3, row.height - 2)));
    };
    wxImage cut, exact, roomy;
    // The list paints its new columns when the loop next draws it; until
    // then the screen shows the old ones, which leave the third cell empty.
    const bool painted = GuiTest::RunUntil([&] {
        if (!list->GetItemRect(0, row))
            return false;
        cut = cell(0), exact = cell(width - 1), roomy = cell(2 * width - 1);
        return !Blank(roomy);
    });
    ASSERT_TRUE(painted) << "the list never painted its new columns";
    EXPECT_TRUE(SameImage(exact, roomy));
    EXPECT_FALSE(SameImage(cut, roomy));
}

TEST_F(ControlInputTest, DisplayOnlyBoxIgnoresARealClick)
{
    auto* shown = dialog->ItemAs<wxCheckBox>(kShown);
    auto* automatic = dialog->ItemAs<wxCheckBox>(kAuto);
    shown->SetValue(true);
    GuiTest::ClickOn(*automatic);
    GuiTest::WaitPastDoubleClickTime(); // two clicks, not a double click
    GuiTest::ClickOn(*shown);
    EXPECT_TRUE(shown->GetValue());
    EXPECT_EQ(dialog->clicks, std::vector<int>{kShown});
    EXPECT_TRUE(automatic->GetValue());
}

TEST_F(ControlInputTest, OwnerDrawnGetsRealMouseAndKeys)
{
    wxUIActionSimulator sim;
    wxPoint at = ScreenPointOf(kMap, 20, 30);
    sim.MouseMove(at);
    GuiTest::Settle();
    EXPECT_TRUE(dialog->drawing.Got(MouseAction::Move));
    EXPECT_EQ(dialog->drawing.mice.back().x, 20);
    EXPECT_EQ(dialog->drawing.mice.back().y, 30);

    sim.MouseDown();
    GuiTest::Settle();
    EXPECT_TRUE(dialog->ItemAs<OwnerDrawnCtrl>(kMap)->HasCapture());
    EXPECT_EQ(wxWindow::FindFocus(), dialog->Item(kMap)); // a press takes the focus
    // Captured: the release outside the control still comes to it.
    int beyond = dialog->Item(kMap)->GetClientSize().x + 3;
    sim.MouseMove(ScreenPointOf(kMap, beyond, 40));
    GuiTest::Settle();
    sim.MouseUp();
    GuiTest::Settle();
    ASSERT_TRUE(dialog->drawing.Got(MouseAction::LeftUp));
    EXPECT_EQ(dialog->drawing.mice.back().x, beyond);
    EXPECT_FALSE(dialog->ItemAs<OwnerDrawnCtrl>(kMap)->HasCapture());

    for (int key : {WXK_DOWN, WXK_UP, WXK_PAGEDOWN, WXK_PAGEUP})
        GuiTest::PressKey(key);
    EXPECT_EQ(dialog->drawing.keys, (std::vector<int>{kKeyDown, kKeyUp, kKeyPageDown, kKeyPageUp}));
    EXPECT_EQ(wxWindow::FindFocus(), dialog->Item(kMap)); // arrows do not move the focus
}

TEST_F(ControlInputTest, OwnerDrawnKeepsItsTabPlace)
{
    dialog->Item(kEdit)->SetFocus();
    ASSERT_TRUE(GuiTest::RunUntil([this] { return wxWindow::FindFocus() == dialog->Item(kEdit); }))
        << "the edit never took the focus";
    GuiTest::PressKey(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->Item(kMap));
    GuiTest::PressKey(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->Item(kButton));
    EXPECT_TRUE(dialog->drawing.keys.empty());
}

TEST_F(ControlInputTest, OwnerDrawnPaintsOnScreen)
{
    wxWindow* map = dialog->Item(kMap);
    map->Refresh();
    map->Update();
    wxSize size = map->GetClientSize();
    wxImage image;
    // Until the control has painted, the screen shows what was there before.
    GuiTest::RunUntil(
        [&] {
            image = ScreenImage(*map);
            return PixelAt(image, 2, 2) == *wxGREEN && PixelAt(image, size.x - 2, size.y - 2) == *wxYELLOW;
        },
        5000);
    EXPECT_EQ(PixelAt(image, 2, 2), *wxGREEN);
    EXPECT_EQ(PixelAt(image, size.x - 2, size.y / 2 - 2), *wxGREEN);
    EXPECT_EQ(PixelAt(image, 2, size.y / 2 + 1), *wxYELLOW);
    EXPECT_EQ(PixelAt(image, size.x - 2, size.y - 2), *wxYELLOW);
}

// A window whose first controls are display fields, with a box coming and
// going in front of it as the connect dialog and the message boxes do. The
// window manager's part, activating each window as it appears, is done
// with Raise.
class ModalFocusTest : public GuiFixture {
protected:
    enum : int { kReading = 20, kOtherReading, kTyped, kGo };

    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{12,
                                      "Readings",
                                      200,
                                      60,
                                      8,
                                      {{K::Edit, kReading, "", 4, 4, 40, 12, kDisplayOnly | kRight},
                                       {K::Edit, kOtherReading, "", 50, 4, 40, 12, kDisplayOnly | kRight},
                                       {K::Edit, kTyped, "", 4, 40, 60, 12},
                                       {K::PushButton, kGo, "Go", 120, 20, 40, 14}}};
        return t;
    }
    static const DialogTemplate& BoxTmpl()
    {
        static const DialogTemplate t{13, "Box", 100, 40, 8, {{K::DefPushButton, kIdOk, "OK", 30, 14, 40, 14}}};
        return t;
    }

    bool FocusOn(int id)
    {
        return GuiTest::RunUntil([this, id] { return wxWindow::FindFocus() == window->Item(id); }, 2000);
    }

    void TearDown() override
    {
        if (window) {
            EXPECT_TRUE(GuiTest::DestroyAndSettle(window)) << "the window was never deleted";
        }
    }

    TemplateDialog* window = nullptr;
};

TEST_F(ModalFocusTest, TheFocusIsOnTheFirstInputBeforeAndAfterABoxNeverInADisplayField)
{
    window = new TemplateDialog(nullptr, Tmpl());
    window->CentreOnScreen();
    window->Show();
    window->Raise();
    EXPECT_TRUE(FocusOn(kTyped));
    {
        TemplateDialog box(window, BoxTmpl());
        // Raised once its loop runs, answered once it has the focus (as a
        // user answers what is in front), or at the cap with a failure.
        wxTimer shown, answered;
        wxStopWatch watch;
        shown.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            box.Raise();
            answered.Start(10);
        });
        answered.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxWindow* focus = wxWindow::FindFocus();
            const bool boxHasFocus = focus && wxGetTopLevelParent(focus) == &box;
            if (!boxHasFocus && watch.Time() < 20000)
                return;
            EXPECT_TRUE(boxHasFocus) << "the box never took the focus in 20 s";
            answered.Stop();
            box.EndDialog(wxID_OK);
        });
        shown.StartOnce(1);
        box.ShowModal();
    }
    window->Raise();
    EXPECT_TRUE(FocusOn(kTyped));
    // A click on a display field leaves the focus where it was.
    GuiTest::ClickOn(*window->Item(kReading));
    EXPECT_EQ(wxWindow::FindFocus(), window->Item(kTyped));
}

} // namespace
