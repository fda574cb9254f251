/*
 * Exercises TemplateFrame, a main window built from a dialog template and a menu template, through
 * MonitorProbe, whose overridden handlers record every init, command, OK, cancel and posted
 * message. Each test creates a frame on the heap and ends with Destroy. It then drives the frame
 * through DialogDriver, the frame's own menu calls, or raw toolkit events sent with
 * ProcessWindowEvent. The tests cover building the controls and menu bar, menu checks and
 * enabling, menu ids in the resource range, keys and the close box, the Run loop, posted
 * application messages, anchored layout within size limits, and track sizes.
 */
#include "TemplateFrame.h"

#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

using K = ControlKind;
using M = MenuItemTemplate;

namespace {

// Control ids go into the dialog template and menu ids into the menu template. The tests look both
// kinds up through the same frame by these values.
enum : int { kList = 200, kStop = 201, kOpen = 300, kExit = 301, kShowAll = 302, kAutoScroll = 303, kHelp = 304 };

// A main window with a menu: its handlers count what reached them.
class MonitorProbe : public TemplateFrame {
public:
    // The template asks for a 200x100 client area in dialog units. It holds a list anchored on all
    // sides, Stop anchored bottom-right and a default OK anchored bottom-left. The last four
    // numbers are the 150x80 minimum and 400x300 maximum that the layout test checks. It is a
    // function-local static, so the reference handed to the frame stays valid for the frame's
    // whole life.
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{
            9,
            "Monitor",
            200,
            100,
            8,
            {{K::ListView, kList, "", 4, 4, 192, 70, 0, Anchor::kAll},
             {K::PushButton, kStop, "Stop", 150, 80, 46, 14, 0, Anchor::kRight | Anchor::kBottom},
             {K::DefPushButton, kIdOk, "OK", 4, 80, 46, 14, 0, Anchor::kLeft | Anchor::kBottom}},
            false,
            true,
            150,
            80,
            400,
            300};
        return t;
    }
    // There are three top-level popups. View holds a checked item and a nested Options popup with
    // an unchecked checkable item, and Help's only item starts disabled; the first test checks
    // each of these starting states.
    static const MenuTemplate& Menu()
    {
        static const MenuTemplate m{
            138,
            {M::Popup("&File", {M::Command(kOpen, "&Open...\tCtrl+O"), M::Separator(), M::Command(kExit, "E&xit")}),
             M::Popup("&View",
                      {M::Command(kShowAll, "Show &all", MenuStyle::kChecked),
                       M::Popup("&Options", {M::Command(kAutoScroll, "&Auto scroll", MenuStyle::kCheckable)})}),
             M::Popup("&Help", {M::Command(kHelp, "&About...", MenuStyle::kDisabled)})}};
        return m;
    }

    // Stop has no override, so its clicks reach only this lambda, which counts them in stops.
    MonitorProbe() : TemplateFrame(Tmpl(), Menu())
    {
        OnClicked(kStop, [this] { ++stops; });
    }

    std::vector<int> commands;
    // Counters and logs filled by the overrides below and read directly by the tests.
    int inits = 0, oks = 0, cancels = 0, stops = 0;
    std::vector<AppMessage> messages;

protected:
    // This counts every call it receives. So inits staying at 1 after two InitDialog calls shows
    // that the frame itself passes only the first one on.
    bool OnInitDialog() override
    {
        ++inits;
        return TemplateFrame::OnInitDialog();
    }
    // Every id is logged. kExit also ends the frame with wxID_CANCEL, which is the value Run
    // returns in RunShowsTheWindowUntilItEnds.
    void OnCommand(int id) override
    {
        commands.push_back(id);
        if (id == kExit)
            EndDialog(wxID_CANCEL);
    }
    // The count comes first and the base call after it, so the base still ends the frame with
    // wxID_OK as the keys test expects.
    void OnOK() override
    {
        ++oks;
        TemplateFrame::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        TemplateFrame::OnCancel();
    }
    void OnAppMessage(const AppMessage& m) override { messages.push_back(m); }
};

class TemplateFrameTest : public GuiFixture {};

TEST_F(TemplateFrameTest, BuildsControlsAndMenuBarFromTheTemplates)
{
    auto* frame = new MonitorProbe;
    EXPECT_EQ(frame->GetTitle(), "Monitor");
    ASSERT_NE(frame->ItemAs<wxListCtrl>(kList), nullptr);
    EXPECT_EQ(frame->Item(kList)->GetParent(), &frame->ControlParent());
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(1), "&View");
    wxMenu* file = bar->GetMenu(0);
    ASSERT_EQ(file->GetMenuItemCount(), 3u);
    EXPECT_TRUE(file->FindItemByPosition(1)->IsSeparator());
    // GetItemLabelText drops the & mnemonic and the tab-separated Ctrl+O accelerator, which leaves
    // "Open...".
    EXPECT_EQ(file->FindItemByPosition(0)->GetItemLabelText(), "Open...");
    EXPECT_TRUE(DialogDriver::IsChecked(*frame, kShowAll));
    EXPECT_FALSE(DialogDriver::IsChecked(*frame, kAutoScroll));
    EXPECT_FALSE(DialogDriver::IsMenuEnabled(*frame, kHelp));
    EXPECT_TRUE(DialogDriver::IsMenuEnabled(*frame, kAutoScroll)) << "items of a nested popup are found";
    frame->Destroy();
}

TEST_F(TemplateFrameTest, MenuCommandsReachOnCommandAndChecksChangeOnlyWhenSet)
{
    auto* frame = new MonitorProbe;
    EXPECT_TRUE(DialogDriver::Command(*frame, kOpen));
    EXPECT_TRUE(DialogDriver::Command(*frame, kShowAll));
    EXPECT_TRUE(DialogDriver::IsChecked(*frame, kShowAll)) << "the window decides on the mark, not the click";
    EXPECT_FALSE(DialogDriver::Command(*frame, kHelp)) << "a disabled item does nothing";
    // Id 999 is in neither template, so Command reports false and nothing is logged. That is why
    // commands holds only kOpen and kShowAll.
    EXPECT_FALSE(DialogDriver::Command(*frame, 999));
    EXPECT_EQ(frame->commands, (std::vector<int>{kOpen, kShowAll}));

    EXPECT_TRUE(frame->CheckMenuItem(kShowAll, false));
    EXPECT_TRUE(frame->CheckMenuItem(kAutoScroll, true));
    EXPECT_FALSE(frame->IsMenuItemChecked(kShowAll));
    EXPECT_TRUE(frame->IsMenuItemChecked(kAutoScroll));
    // kOpen was made with plain M::Command and no checkable style, so CheckMenuItem refuses it and
    // returns false.
    EXPECT_FALSE(frame->CheckMenuItem(kOpen, true)) << "a plain command carries no mark";
    EXPECT_TRUE(frame->EnableMenuItem(kHelp, true));
    EXPECT_TRUE(DialogDriver::Command(*frame, kHelp));
    EXPECT_TRUE(frame->EnableMenuItem(kOpen, false));
    EXPECT_FALSE(DialogDriver::Command(*frame, kOpen));
    EXPECT_FALSE(frame->EnableMenuItem(999, true));
    frame->Destroy();
}

// Menu resources use ids from 0x8000 up, beyond the toolkit's own range:
// the window still speaks of them by the template's ids.
TEST_F(TemplateFrameTest, ResourceRangeMenuIdsWork)
{
    // All three ids lie above 0x8000 (32768), in the range the comment above describes.
    enum : int { kRaw = 32783, kLatched = 32785, kClear = 32786 };
    static const MenuTemplate menu{138,
                                   {M::Popup("&Alarms",
                                             {M::Command(kRaw, "&Raw", MenuStyle::kCheckable),
                                              M::Command(kLatched, "&Latched", MenuStyle::kCheckable), M::Separator(),
                                              M::Command(kClear, "&Clear All")})}};
    struct Probe : TemplateFrame {
        Probe() : TemplateFrame(MonitorProbe::Tmpl(), menu) {}
        void OnCommand(int id) override { commands.push_back(id); }
        std::vector<int> commands;
    };
    auto* frame = new Probe;
    EXPECT_TRUE(DialogDriver::Command(*frame, kClear));
    EXPECT_TRUE(frame->CheckMenuItem(kLatched, true));
    EXPECT_TRUE(DialogDriver::IsChecked(*frame, kLatched));
    EXPECT_FALSE(DialogDriver::IsChecked(*frame, kRaw));
    EXPECT_TRUE(frame->EnableMenuItem(kRaw, false));
    EXPECT_FALSE(DialogDriver::Command(*frame, kRaw));
    // 32800 is in the same range but not in this menu, so it is refused like any unknown id.
    EXPECT_FALSE(DialogDriver::Command(*frame, 32800));

    // The toolkit's own event for the item reaches OnCommand with the template's id.
    wxMenuItem* item = frame->GetMenuBar()->GetMenu(0)->FindItemByPosition(3);
    // Position 3 is Clear All, because the separator takes position 2. The event carries the
    // toolkit's id for the item, so the frame has to map it back to kClear before calling
    // OnCommand.
    wxCommandEvent event(wxEVT_MENU, item->GetId());
    frame->ProcessWindowEvent(event);
    // kClear appears twice, once from DialogDriver::Command and once from the raw wxEVT_MENU
    // event.
    EXPECT_EQ(frame->commands, (std::vector<int>{kClear, kClear}));
    frame->Destroy();
}

TEST_F(TemplateFrameTest, KeysCloseBoxAndButtonsReachTheHandlers)
{
    auto* frame = new MonitorProbe;
    frame->InitDialog();
    frame->InitDialog();
    EXPECT_EQ(frame->inits, 1);
    EXPECT_TRUE(DialogDriver::Click(*frame, kStop));
    EXPECT_EQ(frame->stops, 1);

    // Escape comes in as a char-hook event. It reaches OnCancel, which ends the frame with
    // wxID_CANCEL.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    frame->ProcessWindowEvent(escape);
    EXPECT_EQ(frame->cancels, 1);
    EXPECT_TRUE(frame->Ended());
    EXPECT_EQ(frame->Result(), wxID_CANCEL);

    // The frame takes the focus before Enter is sent, and Enter then goes to the default OK
    // button, so oks becomes 1 and the result turns to wxID_OK.
    frame->SetFocus();
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    frame->ProcessWindowEvent(enter);
    EXPECT_EQ(frame->oks, 1) << "Enter presses the default button";
    EXPECT_EQ(frame->Result(), wxID_OK);

    // Close returns false and counts a second cancel, so the close box goes through OnCancel
    // instead of closing the window outright.
    EXPECT_FALSE(frame->Close()) << "the close box is the window's to answer";
    EXPECT_EQ(frame->cancels, 2);
    frame->Destroy();
}

TEST_F(TemplateFrameTest, RunShowsTheWindowUntilItEnds)
{
    auto* frame = new MonitorProbe;
    // The exit command is queued to run once Run's loop is going. Without it, Run would never
    // return.
    frame->CallAfter([frame] { DialogDriver::Command(*frame, kExit); });
    EXPECT_EQ(frame->Run(), wxID_CANCEL);
    EXPECT_EQ(frame->inits, 1);
    EXPECT_FALSE(frame->IsShown());
    frame->Destroy();
}

TEST_F(TemplateFrameTest, PostedMessagesReachTheFrame)
{
    auto* frame = new MonitorProbe;
    // The payload is handed over as a unique_ptr and arrives through the event queue. So the test
    // pumps events with RunUntil before it reads messages.
    frame->PostAppMessage(5, 1, std::make_unique<std::string>("line"));
    ASSERT_TRUE(GuiTest::RunUntil([frame] { return !frame->messages.empty(); }));
    ASSERT_NE(frame->messages[0].Payload<std::string>(), nullptr);
    EXPECT_EQ(*frame->messages[0].Payload<std::string>(), "line");
    frame->Destroy();
}

TEST_F(TemplateFrameTest, ControlsFollowTheirAnchorsWithinTheSizeLimits)
{
    auto* frame = new MonitorProbe;
    const DialogUnits& u = frame->Units();
    wxRect list = frame->Item(kList)->GetRect(), stop = frame->Item(kStop)->GetRect(),
           ok = frame->Item(kIdOk)->GetRect();
    // Before any resize, the control parent's client size equals the size the frame laid out from
    // the template.
    EXPECT_EQ(frame->ControlParent().GetClientSize(), frame->LaidOutClientSize());

    frame->SetClientUnits(300, 150);
    // dx and dy are the pixel growth from the template's 200x100 units to 300x150 units.
    int dx = u.X(300) - u.X(200), dy = u.Y(150) - u.Y(100);
    EXPECT_EQ(frame->Item(kList)->GetRect(), wxRect(list.x, list.y, list.width + dx, list.height + dy))
        << "anchored on all sides: grows with the window";
    EXPECT_EQ(frame->Item(kStop)->GetRect(), wxRect(stop.x + dx, stop.y + dy, stop.width, stop.height))
        << "anchored right and bottom: moves with the corner";
    // OK is anchored left and bottom, so only its y moves, by dy.
    EXPECT_EQ(frame->Item(kIdOk)->GetRect(), wxRect(ok.x, ok.y + dy, ok.width, ok.height));

    // 20x20 is below the template's 150x80 minimum and 2000x2000 is above its 400x300 maximum, so
    // the client size clamps to those limits converted to pixels.
    frame->SetClientUnits(20, 20);
    EXPECT_EQ(frame->GetClientSize(), wxSize(u.X(150), u.Y(80))) << "not below the minimum";
    frame->SetClientUnits(2000, 2000);
    EXPECT_EQ(frame->GetClientSize(), wxSize(u.X(400), u.Y(300))) << "not above the maximum";
    frame->SetClientUnits(200, 100);
    // Going back to 200x100 restores the original rectangles exactly, so the resizes in between
    // leave no drift.
    EXPECT_EQ(frame->Item(kList)->GetRect(), list) << "back to the template's own layout";
    frame->Destroy();
}

// Tracking sizes bound the whole window, menu bar included, in pixels.
TEST_F(TemplateFrameTest, TrackSizesBoundTheWholeWindow)
{
    // This template stops before the size-limit fields, so any bounds here come only from
    // SetTrackSizes.
    static const DialogTemplate free{10,    "Free", 200, 100, 8, {{K::PushButton, kStop, "Stop", 4, 4, 46, 14}},
                                     false, true};
    auto* frame = new TemplateFrame(free, MonitorProbe::Menu());
    frame->InitDialog();
    const int width = frame->GetSize().x;
    // The width is pinned to the current outer width, and the height may range from 250 to 420
    // pixels.
    frame->SetTrackSizes(wxSize(width, 250), wxSize(width, 420));
    const struct {
        wxSize asked;
        wxSize got;
    } cases[] = {{{width, 300}, {width, 300}},
                 {{width, 100}, {width, 250}},
                 {{width + 80, 900}, {width, 420}},
                 {{width - 50, 260}, {width, 260}}};
    for (const auto& c : cases) {
        frame->SetSize(c.asked);
        EXPECT_EQ(frame->GetSize(), c.got) << c.asked.x << " x " << c.asked.y;
    }
    frame->Destroy();
}

} // namespace
