/*
 * Tests OwnerDrawnCtrl through a dialog holding an edit box, a shown owner-drawn map, a hidden one
 * and a button. A Recorder drawing paints two coloured halves and a mark, and records every mouse,
 * key and timer call it gets. Tests send input through ControlDriver and compare those records, or
 * render the control to an image and read its pixels. The Recorder is a member of MapDialog and
 * becomes the map's drawing in the constructor, so it lives exactly as long as the dialog.
 */
#include "OwnerDrawnCtrl.h"

#include "ControlDriver.h"
#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

// The map ids; the edit box is 30 and the button 31.
constexpr int kMap = 20, kHiddenMap = 21;

// Red left half, blue right half, a green 4 x 4 mark at the last left press;
// every input is recorded, a left press captures the mouse until release.
class Recorder : public OwnerDrawing {
public:
    void Paint(wxDC& dc, int width, int height) override
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(0, 0, width / 2, height);
        dc.SetBrush(*wxBLUE_BRUSH);
        // The blue half starts at width / 2 and spans width - width / 2, so an odd width leaves no
        // gap: for width 101, red covers 0..49 and blue 50..100.
        dc.DrawRectangle(width / 2, 0, width - width / 2, height);
        if (markX >= 0) {
            dc.SetBrush(*wxGREEN_BRUSH);
            dc.DrawRectangle(markX, markY, 4, 4);
        }
    }
    // Each input is recorded before it is acted on. The capture taken on LeftDown is released on
    // LeftUp; the capture test relies on both.
    void OnMouse(DrawingHost& host, const MouseInput& input) override
    {
        mice.push_back(input);
        if (input.action == MouseAction::LeftDown) {
            markX = input.x;
            markY = input.y;
            host.CaptureMouse();
        } else if (input.action == MouseAction::LeftUp) {
            host.ReleaseMouse();
        }
    }
    void OnKey(DrawingHost&, int key) override { keys.push_back(key); }
    void OnTimer(DrawingHost& host, int id) override
    {
        ticks.push_back(id);
        // Kills its own timer, so each timer ticks once; TimersTickIntoTheDrawing relies on this.
        host.KillTimer(id);
    }

    // -1 means no left press yet, so Paint draws no mark.
    int markX = -1, markY = -1;
    std::vector<MouseInput> mice;
    std::vector<int> keys, ticks;
};

class MapDialog : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{10,
                                      "Map",
                                      200,
                                      150,
                                      8,
                                      {{K::Edit, 30, "", 4, 4, 60, 12},
                                       {K::OwnerDrawn, kMap, "", 4, 20, 100, 100},
                                       {K::OwnerDrawn, kHiddenMap, "", 110, 20, 40, 40, kHidden},
                                       {K::PushButton, 31, "Next", 110, 130, 40, 14}}};
        return t;
    }
    // The drawing is attached here, so every test starts with the Recorder in place.
    MapDialog() : TemplateDialog(nullptr, Tmpl()) { Map().SetDrawing(&drawing); }
    OwnerDrawnCtrl& Map() { return *ItemAs<OwnerDrawnCtrl>(kMap); }
    Recorder drawing;
};

class OwnerDrawnCtrlTest : public GuiFixture {
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        if (!IsSkipped())
            dialog = new MapDialog;
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
    }
    // Builds a colour from the image's RGB only, so it compares equal to the plain wx colours.
    wxColour PixelAt(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    MapDialog* dialog = nullptr;
};

TEST_F(OwnerDrawnCtrlTest, TakesItsTemplatePlaceAndTabOrder)
{
    wxWindow* map = dialog->Item(kMap);
    ASSERT_NE(dynamic_cast<OwnerDrawnCtrl*>(map), nullptr);
    // The template's dialog units become the same pixel rect the dialog's own conversion gives.
    EXPECT_EQ(map->GetRect(), dialog->Units().Rect(4, 20, 100, 100));
    EXPECT_TRUE(map->AcceptsFocus());
    // The siblings follow template order: the edit box (30) before the map, the hidden map after
    // it; this order is the tab order.
    EXPECT_EQ(map->GetPrevSibling(), dialog->Item(30));
    EXPECT_EQ(map->GetNextSibling(), dialog->Item(kHiddenMap));
}

TEST_F(OwnerDrawnCtrlTest, RendersTheDrawing)
{
    wxImage image = ControlDriver::Render(*dialog, kMap);
    wxSize size = dialog->Map().GetClientSize();
    ASSERT_EQ(image.GetSize(), size);
    EXPECT_EQ(PixelAt(image, 1, 1), *wxRED);
    // size.x / 2 - 1 is the last red column and size.x / 2 the first blue one, matching Paint's
    // split.
    EXPECT_EQ(PixelAt(image, size.x / 2 - 1, size.y - 1), *wxRED);
    EXPECT_EQ(PixelAt(image, size.x / 2, 0), *wxBLUE);
    EXPECT_EQ(PixelAt(image, size.x - 1, size.y - 1), *wxBLUE);

    // The press at (10, 12) puts the 4 x 4 mark over x 10..13 and y 12..15, so (13, 15) is green
    // and (14, 16) is red background again.
    ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftDown, 10, 12});
    ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftUp, 10, 12});
    image = ControlDriver::Render(*dialog, kMap);
    EXPECT_EQ(PixelAt(image, 10, 12), *wxGREEN);
    EXPECT_EQ(PixelAt(image, 13, 15), *wxGREEN);
    EXPECT_EQ(PixelAt(image, 14, 16), *wxRED);
}

TEST_F(OwnerDrawnCtrlTest, WithoutADrawingPaintsTheWindowColour)
{
    // With no drawing, the control paints the system window colour. Input is still taken (Mouse
    // returns true), but the detached Recorder records nothing.
    dialog->Map().SetDrawing(nullptr);
    wxImage image = ControlDriver::Render(*dialog, kMap);
    EXPECT_EQ(PixelAt(image, 5, 5), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_TRUE(ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftDown, 5, 5}));
    EXPECT_TRUE(dialog->drawing.mice.empty());
}

TEST_F(OwnerDrawnCtrlTest, MouseInputArrivesInControlSpace)
{
    // Coordinates and wheel deltas must arrive unchanged, including the negative x of the Leave
    // and both signs of wheel delta.
    const MouseInput sent[] = {
        {MouseAction::Move, 3, 4},          {MouseAction::LeftDown, 5, 6},
        {MouseAction::LeftUp, 5, 6},        {MouseAction::LeftDoubleClick, 7, 8},
        {MouseAction::RightDown, 9, 10},    {MouseAction::RightUp, 9, 10},
        {MouseAction::Wheel, 11, 12, -120}, {MouseAction::Wheel, 11, 12, 240},
        {MouseAction::Leave, -1, 50},
    };
    for (const MouseInput& input : sent)
        ASSERT_TRUE(ControlDriver::Mouse(*dialog, kMap, input));
    const auto& got = dialog->drawing.mice;
    ASSERT_EQ(got.size(), std::size(sent));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].action, sent[i].action) << i;
        EXPECT_EQ(got[i].x, sent[i].x) << i;
        EXPECT_EQ(got[i].y, sent[i].y) << i;
        EXPECT_EQ(got[i].wheelDelta, sent[i].wheelDelta) << i;
    }
}

TEST_F(OwnerDrawnCtrlTest, KeysArriveAsTheDrawingsCodes)
{
    // Arrow and page keys are mapped to the drawing's codes, the numpad forms to the same codes;
    // other keys such as 'A' pass through as they are.
    const struct {
        int toolkit, drawing;
    } cases[] = {{WXK_UP, kKeyUp},
                 {WXK_DOWN, kKeyDown},
                 {WXK_LEFT, kKeyLeft},
                 {WXK_RIGHT, kKeyRight},
                 {WXK_PAGEUP, kKeyPageUp},
                 {WXK_PAGEDOWN, kKeyPageDown},
                 {WXK_HOME, kKeyHome},
                 {WXK_END, kKeyEnd},
                 {WXK_NUMPAD_UP, kKeyUp},
                 {WXK_NUMPAD_PAGEDOWN, kKeyPageDown},
                 {'A', 'A'}};
    for (const auto& c : cases) {
        dialog->drawing.keys.clear();
        ASSERT_TRUE(ControlDriver::Key(*dialog, kMap, c.toolkit));
        EXPECT_EQ(dialog->drawing.keys, std::vector<int>{c.drawing}) << c.toolkit;
    }
}

TEST_F(OwnerDrawnCtrlTest, TimersTickIntoTheDrawing)
{
    OwnerDrawnCtrl& map = dialog->Map();
    map.SetTimer(7, 300);
    EXPECT_TRUE(map.TimerRunning(7));
    // Timer 8 was never set, so dispatching it reaches no drawing.
    map.DispatchTimer(8); // not running: nothing
    map.DispatchTimer(7);
    EXPECT_EQ(dialog->drawing.ticks, std::vector<int>{7});
    EXPECT_FALSE(map.TimerRunning(7)); // the drawing killed it
    // After the drawing killed timer 7, a further dispatch adds no tick.
    map.DispatchTimer(7);
    EXPECT_EQ(dialog->drawing.ticks.size(), 1u);

    map.SetTimer(9, 10);
    // A real 10 ms timer, now through the event loop; it must become the second tick.
    EXPECT_TRUE(GuiTest::RunUntil([this] { return dialog->drawing.ticks.size() == 2; }));
    EXPECT_EQ(dialog->drawing.ticks.back(), 9);
}

TEST_F(OwnerDrawnCtrlTest, CaptureHeldFromPressToReleaseOrLoss)
{
    OwnerDrawnCtrl& map = dialog->Map();
    // Run hidden and then shown: HasCapture holds in both, but the toolkit's capture exists only
    // on screen.
    for (bool shown : {false, true}) {
        dialog->Show(shown);
        ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftDown, 5, 5});
        EXPECT_TRUE(map.HasCapture()) << shown;
        // On screen the pointer is really held; off screen only the state is.
        EXPECT_EQ(wxWindow::GetCapture() == &map, shown);
        // Because captures do not stack, the single LeftUp below is enough to clear it.
        map.CaptureMouse(); // a second capture is not stacked
        ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftUp, 5, 5});
        EXPECT_FALSE(map.HasCapture()) << shown;
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }

    // The system taking the pointer away ends the capture and tells the drawing.
    ControlDriver::Mouse(*dialog, kMap, {MouseAction::LeftDown, 5, 5});
    // CaptureLost ends the capture and still reaches the drawing as the last recorded input. The
    // later ReleaseMouse is then made with no capture held.
    ControlDriver::Mouse(*dialog, kMap, {MouseAction::CaptureLost});
    EXPECT_FALSE(map.HasCapture());
    EXPECT_EQ(dialog->drawing.mice.back().action, MouseAction::CaptureLost);
    map.ReleaseMouse();
    dialog->Hide();
}

TEST_F(OwnerDrawnCtrlTest, HiddenControlTakesNoInput)
{
    auto* hidden = dialog->ItemAs<OwnerDrawnCtrl>(kHiddenMap);
    Recorder other;
    hidden->SetDrawing(&other);
    // A hidden control refuses both mouse and key input, and its own drawing records nothing.
    EXPECT_FALSE(ControlDriver::Mouse(*dialog, kHiddenMap, {MouseAction::LeftDown, 1, 1}));
    EXPECT_FALSE(ControlDriver::Key(*dialog, kHiddenMap, WXK_UP));
    EXPECT_TRUE(other.mice.empty() && other.keys.empty());
    // Id 30 is the edit box, so an owner-drawn input sent to it is refused.
    EXPECT_FALSE(ControlDriver::Mouse(*dialog, 30, {MouseAction::LeftDown, 1, 1})); // not owner-drawn
}

} // namespace
