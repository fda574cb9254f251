/*
 * Tests TemplateDialog, which builds a wx dialog from a DialogTemplate listing controls placed in
 * dialog units, and the DialogUnits class that turns those units into pixels. Probe is a
 * TemplateDialog that counts what reaches its overridden handlers: init, cancel, timer ticks,
 * posted app messages and system commands. DialogDriver stands in for the user's typing and
 * clicks, and several tests send wxEVT_CHAR_HOOK key events straight to the dialog. A PromptScript
 * built with PROMPT_FAILURES fails the test on any message box or popup that was not declared
 * beforehand with ExpectMessage or ExpectPopup. WindowCheck reports which standard screens a size
 * misses and which shown controls lie outside the client area.
 */
#include "TemplateDialog.h"

#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "PromptScript.h"
#include "WindowCheck.h"

#include "DesktopStyle.h"

#include <algorithm>
#include <thread>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace DialogStyle;
using K = ControlKind;

namespace {

TEST(DialogUnits, ConvertLikeTheDialogManager)
{
    // A horizontal unit is a quarter of the first base value and a vertical unit is an eighth of
    // the second. So X(4) = 4*6/4 = 6 and Y(8) = 8*13/8 = 13. For Rect(10, 16, 40, 12), the left
    // edge is 15 and the right edge is 50*6/4 = 75, giving width 60. The top edge is 26 and the
    // bottom edge is 28*13/8 = 45.5, rounded to 46, giving height 20.
    DialogUnits units(6.0, 13.0);
    EXPECT_EQ(units.X(4), 6);
    EXPECT_EQ(units.Y(8), 13);
    EXPECT_EQ(units.Rect(10, 16, 40, 12), wxRect(15, 26, 60, 20));
    EXPECT_EQ(units.UnitsY(13), 8);
    // UnitsY rounds up: 14*8/13 is about 8.6, which becomes 9.
    EXPECT_EQ(units.UnitsY(14), 9) << "a pixel more needs a unit more";
    // The scale multiplies the conversion, so after SetScale(1.0, 2.0) Y(8) is twice 13, which is
    // 26.
    units.SetScale(1.0, 2.0);
    EXPECT_EQ(units.Y(8), 26);
    EXPECT_EQ(units.UnitsY(26), 8);
    // Edges are rounded, not sizes, so neighbours never overlap or gap.
    wxRect a = units.Rect(0, 0, 3, 3), b = units.Rect(3, 3, 3, 3);
    EXPECT_EQ(a.GetRight() + 1, b.x);
    EXPECT_EQ(a.GetBottom() + 1, b.y);
}

// A dialog whose handlers count what reached them.
class Probe : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        // Each control row gives kind, id, caption, x, y, width and height in dialog units, then
        // optional style flags. The dialog's client area is 160 by 80 units.
        static const DialogTemplate t{7,
                                      "Probe",
                                      160,
                                      80,
                                      8,
                                      {{K::GroupBox, kIdStatic, "Group", 4, 4, 150, 40},
                                       {K::Static, kIdStatic, "Label:", 8, 16, 30, 8, kRight},
                                       {K::Edit, 100, "", 40, 14, 60, 12, kUpperCase},
                                       {K::Edit, 101, "", 40, 28, 30, 12, kNumber | kReadOnly},
                                       {K::Static, 102, "hidden", 72, 30, 30, 8, kHidden},
                                       {K::PushButton, 103, "Go", 8, 50, 40, 14},
                                       {K::PushButton, 104, "Off", 52, 50, 40, 14, kDisabled},
                                       {K::DefPushButton, kIdOk, "OK", 110, 60, 40, 14}}};
        return t;
    }

    Probe() : TemplateDialog(nullptr, Tmpl())
    {
        // Only button 103 has a click handler; 104 starts disabled, so its clicks are never
        // counted.
        OnClicked(103, [this] { ++goClicks; });
    }

    int inits = 0, cancels = 0, goClicks = 0, about = 0;
    std::vector<int> ticks;
    std::vector<AppMessage> messages;

protected:
    bool OnInitDialog() override
    {
        ++inits;
        // The About item is enabled only here, so it exists only once the dialog has been
        // initialised; PressHelp before InitDialog does nothing.
        EnableAboutItem("&About Probe...");
        return TemplateDialog::OnInitDialog();
    }
    void OnCancel() override { ++cancels; }
    void OnTimer(int id) override { ticks.push_back(id); }
    void OnAppMessage(const AppMessage& m) override { messages.push_back(m); }
    void OnSysCommand(int command) override
    {
        if (command == kAboutCommand)
            ++about;
    }
};

class TemplateDialogTest : public GuiFixture {};

// Template ids kIdOk and kIdCancel map to wxID_OK and wxID_CANCEL, while other ids are used as
// window ids unchanged. An id the template lacks gives null. The flags kReadOnly, kHidden and
// kDisabled show up in the built control, and a DefPushButton becomes the default button.
TEST_F(TemplateDialogTest, BuildsEveryControlWithItsIdCaptionAndStyle)
{
    Probe dialog;
    EXPECT_EQ(dialog.GetTitle(), "Probe");
    EXPECT_EQ(TemplateDialog::WindowId(kIdOk), wxID_OK);
    EXPECT_EQ(TemplateDialog::WindowId(kIdCancel), wxID_CANCEL);
    ASSERT_NE(dialog.Item(kIdOk), nullptr);
    EXPECT_EQ(dialog.Item(kIdOk)->GetId(), wxID_OK);
    EXPECT_EQ(dialog.Item(999), nullptr);
    EXPECT_EQ(dialog.Item(100)->GetId(), 100);
    EXPECT_EQ(dialog.GetItemText(103), "Go");
    EXPECT_TRUE(dialog.ItemAs<wxTextCtrl>(100)->IsEditable());
    EXPECT_FALSE(dialog.ItemAs<wxTextCtrl>(101)->IsEditable());
    EXPECT_FALSE(dialog.Item(102)->IsShown());
    EXPECT_FALSE(dialog.Item(104)->IsThisEnabled());
    EXPECT_TRUE(DialogDriver::IsDefault(dialog, kIdOk));
    // Geometry follows the template: the edit starts right of the label.
    EXPECT_GT(dialog.Item(100)->GetPosition().x, dialog.Units().X(38));
    EXPECT_EQ(dialog.GetClientSize(), wxSize(dialog.Units().X(160), dialog.Units().Y(80)));
}

// Idle passes come with every event a live window handles; sent to each
// control, their update-UI and idle events cost a monitor much of its
// window thread, and nothing of ours uses them. A window that asks for them
// still gets them.
TEST_F(TemplateDialogTest, IdlePassesSendNoEventsToWindowsThatDoNotAskForThem)
{
    Probe dialog;
    // The dialog is shown so that a real event loop reaches it.
    dialog.Show();
    int updates = 0, idles = 0;
    dialog.Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) {
        ++updates;
        e.Skip();
    });
    dialog.Bind(wxEVT_IDLE, [&](wxIdleEvent& e) {
        ++idles;
        e.Skip();
    });
    for (int i = 0; i < 5; ++i) {
        // Changing the button's caption on each pass gives the window an event to handle, and each
        // handled event is followed by an idle pass.
        dialog.SetItemText(103, i % 2 ? "Go" : "Stop");
        GuiTest::RunFor(20); // time for an unwanted idle or update event to show
    }
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(idles, 0);
    // Once the dialog asks for update-UI and idle events with these extra styles, both must arrive
    // within five seconds.
    dialog.SetExtraStyle(dialog.GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES | wxWS_EX_PROCESS_IDLE);
    dialog.SetItemText(103, "Go again");
    EXPECT_TRUE(GuiTest::RunUntil([&] { return updates > 0 && idles > 0; }, 5000));
    dialog.Hide();
}

TEST_F(TemplateDialogTest, EditStylesActOnTypedText)
{
    Probe dialog;
    // kUpperCase turns typed letters into capitals as they arrive.
    DialogDriver::Type(dialog, 100, "abc 1x");
    EXPECT_EQ(dialog.GetItemText(100), "ABC 1X");
    // Edit 101 is read-only from its template, so typing is refused and Type returns false;
    // ProtectControl(101, false) lifts that.
    EXPECT_FALSE(DialogDriver::Type(dialog, 101, "1"));
    dialog.ProtectControl(101, false);
    EXPECT_TRUE(DialogDriver::Type(dialog, 101, "12"));
    dialog.ProtectControl(100, true);
    EXPECT_TRUE(DialogDriver::IsProtected(dialog, 100));
    // Texts set by the program are shown as they are.
    dialog.SetItemText(102, "A & B");
    EXPECT_EQ(dialog.GetItemText(102), "A & B");
}

// A text the program sets replaces the edit's whole text as one change:
// read back as set (code-page letters too), no text event, the caret at
// the start and nothing selected, wherever the user had left them (the
// same text again leaves the edit as it was); a multi-line edit takes it
// as well.
TEST_F(TemplateDialogTest, TextsTheProgramSetsReplaceTheWholeTextQuietly)
{
    // The three edits cover a plain edit, a display-only edit and a multi-line edit, so the rule
    // is checked on each kind.
    const DialogTemplate tmpl{1,
                              "Texts",
                              160,
                              60,
                              8,
                              {{K::Edit, 10, "", 4, 4, 100, 12},
                               {K::Edit, 11, "", 4, 20, 100, 12, kDisplayOnly},
                               {K::Edit, 12, "", 4, 36, 100, 20, kMultiLine}}};
    TemplateDialog dialog(nullptr, tmpl);
    dialog.Show();
    for (int id : {10, 11, 12}) {
        SCOPED_TRACE(id);
        auto* edit = dialog.ItemAs<wxTextCtrl>(id);
        ASSERT_NE(edit, nullptr);
        int events = 0;
        edit->Bind(wxEVT_TEXT, [&events](wxCommandEvent&) { ++events; });
        const struct {
            const char* text;
            long caret; // where the user leaves the caret before the set
            bool select;
        } sets[] = {{"59.980 Hz", 0, false}, {"60.040 Hz", 9, false},
                    {"T\xb0 21", 3, true},   {"A longer text than before", 5, true},
                    {"", 0, false},          {"60.040 Hz", 0, false},
                    {"60.040 Hz", 4, false}};
        for (const auto& set : sets) {
            SCOPED_TRACE(set.text);
            // This is read before the set, because whether the text is new decides where the caret
            // must end up.
            const bool same = dialog.GetItemText(id) == set.text;
            edit->SetInsertionPoint(set.caret);
            if (set.select)
                edit->SetSelection(0, set.caret);
            EXPECT_TRUE(dialog.SetItemText(id, set.text));
            EXPECT_EQ(dialog.GetItemText(id), set.text);
            // A new text puts the caret at 0, and an unchanged text leaves it where it was.
            EXPECT_EQ(edit->GetInsertionPoint(), same ? set.caret : 0);
            long from = -1, to = -1;
            edit->GetSelection(&from, &to);
            EXPECT_EQ(from, to) << "nothing selected";
        }
        GuiTest::RunFor(20); // time for an unwanted change event to show
        EXPECT_EQ(events, 0);
    }
    dialog.Hide();
}

// The toolkit draws the window's face itself: no erase event, and with it
// no device context made for it, comes with a redraw.
TEST_F(TemplateDialogTest, RedrawsSendNoEraseEvent)
{
    Probe dialog;
    dialog.Show();
    int erases = 0, paints = 0;
    dialog.Bind(wxEVT_ERASE_BACKGROUND, [&](wxEraseEvent& e) {
        ++erases;
        e.Skip();
    });
    dialog.Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    for (int i = 0; i < 3; ++i) {
        const int before = paints;
        dialog.SetItemText(100, i % 2 ? "ONE" : "TWO");
        // Refresh forces a repaint each round, and the wait for a new paint makes sure the round
        // really redrew before the erase count is read.
        dialog.Refresh();
        ASSERT_TRUE(GuiTest::RunUntil([&] { return paints > before; }, 5000));
    }
    EXPECT_EQ(erases, 0);
    dialog.Hide();
}

TEST_F(TemplateDialogTest, ProtectedEditLeavesTheTabOrderButTakesTheFocusOnAClick)
{
    Probe dialog;
    // Edit 101 starts read-only from its template, so it is unprotected first to show that it
    // accepts keyboard focus before protection is applied.
    dialog.ProtectControl(101, false);
    wxWindow* upper = dialog.Item(100);
    wxWindow* number = dialog.Item(101);
    EXPECT_TRUE(number->AcceptsFocusFromKeyboard());
    dialog.ProtectControl(101, true);
    EXPECT_TRUE(DialogDriver::IsProtected(dialog, 101));
    EXPECT_FALSE(number->AcceptsFocusFromKeyboard());
    // Keyboard navigation asks AcceptsFocusFromKeyboard; a click asks AcceptsFocus.
    EXPECT_TRUE(number->AcceptsFocus());
    EXPECT_TRUE(upper->AcceptsFocusFromKeyboard());
}

TEST_F(TemplateDialogTest, ClicksReachHandlersOnlyOnUsableButtons)
{
    Probe dialog;
    // Click returns false and runs no handler for the disabled button 104, so goClicks counts only
    // the click on 103.
    EXPECT_TRUE(DialogDriver::Click(dialog, 103));
    EXPECT_FALSE(DialogDriver::Click(dialog, 104));
    EXPECT_EQ(dialog.goClicks, 1);
}

TEST_F(TemplateDialogTest, EscapeCloseBoxAndEnterGoWhereTheDialogSays)
{
    Probe dialog;
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog.ProcessWindowEvent(escape);
    dialog.Close();
    // Escape through the char hook and Close() both reach OnCancel, once each.
    EXPECT_EQ(dialog.cancels, 2);

    // Moving the default to 103 makes Enter click it and run its handler.
    dialog.SetDefaultButton(103);
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    dialog.ProcessWindowEvent(enter);
    EXPECT_EQ(dialog.goClicks, 1);
    // A disabled default button is not clicked.
    dialog.Item(103)->Disable();
    dialog.ProcessWindowEvent(enter);
    EXPECT_EQ(dialog.goClicks, 1);
}

TEST_F(TemplateDialogTest, ClearingTheDefaultButtonStopsEnterPressingIt)
{
    Probe dialog;
    dialog.SetDefaultButton(103);
    // Clearing another button leaves the default where it is.
    dialog.ClearDefaultButton(kIdOk);
    EXPECT_TRUE(DialogDriver::IsDefault(dialog, 103));
    dialog.ClearDefaultButton(103);
    EXPECT_FALSE(DialogDriver::IsDefault(dialog, 103));
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    dialog.ProcessWindowEvent(enter);
    EXPECT_EQ(dialog.goClicks, 0);
}

// Enter without a default button reaches OnOK only in a window that asks
// for it; a default button, enabled or not, keeps Enter to itself.
TEST_F(TemplateDialogTest, EnterWithoutADefaultButtonReachesOkWhereAsked)
{
    enum Default { kNone, kGo, kGoDisabled };
    const struct {
        bool reachesOk;
        Default button;
        bool ends;
        int goClicks;
    } cases[] = {
        {false, kNone, false, 0}, {true, kNone, true, 0}, {true, kGo, false, 1}, {true, kGoDisabled, false, 0}};
    for (const auto& c : cases) {
        Probe dialog;
        dialog.InitDialog();
        // Clearing the template's default OK button leaves kNone with no default button at all.
        dialog.ClearDefaultButton(kIdOk);
        if (c.button != kNone)
            dialog.SetDefaultButton(103);
        if (c.button == kGoDisabled)
            dialog.Item(103)->Disable();
        dialog.SetEnterReachesOk(c.reachesOk);
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        dialog.ProcessWindowEvent(enter);
        SCOPED_TRACE(testing::Message() << "reaches OK " << c.reachesOk << ", default " << c.button);
        EXPECT_EQ(dialog.Ended(), c.ends);
        // Result is read only for a dialog that ended, and then it must be wxID_OK.
        EXPECT_EQ(dialog.Ended() ? dialog.Result() : wxID_OK, wxID_OK);
        EXPECT_EQ(dialog.goClicks, c.goClicks);
    }
}

TEST_F(TemplateDialogTest, OkRunsTheDataExchangeAndEndsEvenWhenNotShown)
{
    Probe dialog;
    // InitDialog takes the place of Show here, so OK's data exchange runs on a dialog that was
    // never shown.
    dialog.InitDialog();
    EXPECT_TRUE(DialogDriver::Click(dialog, kIdOk));
    EXPECT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.Result(), wxID_OK);
}

TEST_F(TemplateDialogTest, InitialisesOncePerRun)
{
    Probe dialog;
    dialog.InitDialog();
    // A second InitDialog within one run is ignored. EndDialog ends the run, and the next
    // InitDialog starts a new run, counts again and clears Ended.
    dialog.InitDialog(); // wxGTK sends it again at every Show
    EXPECT_EQ(dialog.inits, 1);
    dialog.EndDialog(wxID_OK);
    dialog.InitDialog();
    EXPECT_EQ(dialog.inits, 2);
    EXPECT_FALSE(dialog.Ended());
}

TEST_F(TemplateDialogTest, TimersTickUntilKilled)
{
    Probe dialog;
    // The timer is registered under id 5 with an interval of 10.
    dialog.SetTimer(5, 10);
    EXPECT_TRUE(dialog.TimerRunning(5));
    // DispatchTimer delivers a tick at once for a running timer, so id 5 is the first tick
    // recorded. Id 6 was never set, so dispatching it adds nothing.
    dialog.DispatchTimer(5);
    dialog.DispatchTimer(6); // not running: nothing
    EXPECT_TRUE(GuiTest::RunUntil([&dialog] { return dialog.ticks.size() >= 3; }));
    dialog.KillTimer(5);
    size_t ticks = dialog.ticks.size();
    GuiTest::RunFor(50); // time for a tick after the kill to show
    EXPECT_EQ(dialog.ticks.size(), ticks);
    EXPECT_EQ(dialog.ticks.front(), 5);
}

TEST_F(TemplateDialogTest, PostedMessagesArriveLaterWithTheirPayload)
{
    Probe dialog;
    auto payload = std::make_shared<int>(42);
    std::weak_ptr<int> watch = payload;
    // The payload is wrapped in a unique_ptr, so the message takes ownership of it. Once the local
    // shared_ptr is reset, the message holds the only reference.
    dialog.PostAppMessage(3, 7, std::make_unique<std::shared_ptr<int>>(payload));
    payload.reset();
    // Posting is queued, so nothing has reached the handler before the event loop runs.
    EXPECT_TRUE(dialog.messages.empty());
    // The copy returned by Poster() can post from another thread; this message carries no payload.
    std::thread([poster = dialog.Poster()] { poster.Post(4); }).join();
    EXPECT_TRUE(GuiTest::RunUntil([&dialog] { return dialog.messages.size() == 2; }));
    EXPECT_EQ(dialog.messages[0].Message(), 3);
    EXPECT_EQ(dialog.messages[0].Param(), 7);
    ASSERT_NE(dialog.messages[0].Payload<std::shared_ptr<int>>(), nullptr);
    EXPECT_EQ(**dialog.messages[0].Payload<std::shared_ptr<int>>(), 42);
    EXPECT_EQ(dialog.messages[0].Payload<int>(), nullptr) << "a payload is read only as its own type";
    EXPECT_EQ(dialog.messages[1].Message(), 4);
    EXPECT_EQ(dialog.messages[1].Payload<std::shared_ptr<int>>(), nullptr);
    dialog.messages.clear();
    EXPECT_TRUE(watch.expired()) << "the payload goes with the message";
}

TEST_F(TemplateDialogTest, AboutItemOnF1AndInTheContextMenu)
{
    // PROMPT_FAILURES makes any popup not declared with ExpectPopup fail the test.
    PromptScript prompts(PROMPT_FAILURES);
    Probe dialog;
    dialog.PressHelp(); // not offered yet
    EXPECT_EQ(dialog.about, 0);
    dialog.InitDialog();
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    dialog.ProcessWindowEvent(f1);
    EXPECT_EQ(dialog.about, 1);
    // The script answers the next popup by choosing the About command, which reaches OnSysCommand.
    prompts.ExpectPopup(TemplateDialog::kAboutCommand);
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, dialog.GetId());
    menu.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(menu);
    EXPECT_EQ(dialog.about, 2);
    // Answering wxID_NONE closes the menu without a choice, so the about count stays at 2.
    prompts.ExpectPopup(wxID_NONE);
    dialog.OpenContextMenu();
    EXPECT_EQ(dialog.about, 2);
    // The menu shows the item's caption with its "&" removed.
    EXPECT_EQ(prompts.ShownLog().back().text, "About Probe...");
}

TEST_F(TemplateDialogTest, ShiftF10OpensTheWindowsMenuEvenFromAnEdit)
{
    PromptScript prompts(PROMPT_FAILURES);
    Probe dialog;
    dialog.InitDialog();
    prompts.ExpectPopup(TemplateDialog::kAboutCommand);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F10;
    key.m_shiftDown = true;
    // The key event names the edit as its source, and the dialog still opens its own menu for it.
    key.SetEventObject(dialog.Item(100));
    dialog.ProcessWindowEvent(key);
    EXPECT_EQ(dialog.about, 1);
    EXPECT_EQ(prompts.ShownLog().back().text, "About Probe...");
}

TEST_F(TemplateDialogTest, ItemHelpersActOnTheControlOrNameTheMissingId)
{
    PromptScript prompts(PROMPT_FAILURES);
    Probe dialog;
    EXPECT_TRUE(dialog.EnableItem(103, false));
    EXPECT_FALSE(DialogDriver::IsEnabled(dialog, 103));
    EXPECT_TRUE(dialog.ProtectItem(100, true));
    EXPECT_TRUE(DialogDriver::IsProtected(dialog, 100));
    EXPECT_TRUE(dialog.SetItemColours(100, *wxRED, *wxYELLOW));
    EXPECT_EQ(dialog.Item(100)->GetForegroundColour(), *wxRED);
    EXPECT_EQ(dialog.Item(100)->GetBackgroundColour(), *wxYELLOW);
    // An unknown id makes SetItemColours return false without a box; the test after this one
    // checks where that is reported.
    EXPECT_FALSE(dialog.SetItemColours(555, *wxRED, *wxYELLOW));

    const struct {
        std::function<bool()> call;
        const char* message;
    } missing[] = {
        {[&] { return dialog.EnableItem(555, true); }, "EnableItem() Error: Invalid Item ID (555)"},
        {[&] { return dialog.ProtectItem(556, true); }, "ProtectItem() Error: Invalid Item ID (556)"},
        {[&] { return dialog.GotoItem(557); }, "GotoItem() Error: Invalid Item ID (557)"},
    };
    for (const auto& c : missing) {
        // Each of these calls must show this exact error box; it is declared before the call and
        // answered with Ok.
        prompts.ExpectMessage(c.message, Prompt::Answer::Ok, Prompt::Icon::Error);
        EXPECT_FALSE(c.call()) << c.message;
    }
}

// A call naming a control the template lacks is a fault in the program,
// not something to show its user: the prompt script fails the test on any
// box. Standard error names the call and the id; a debug build stops there,
// except in the calls whose false answer for a missing control is tested.
TEST_F(TemplateDialogTest, UnknownIdsAreToldOnStandardErrorNotInABox)
{
    // No popup is declared, so any box fails the test; the final check confirms the log stayed
    // empty.
    PromptScript prompts(PROMPT_FAILURES);
    Probe dialog;
    const struct {
        std::function<void()> call;
        const char* told;
        bool stopsDebugBuild;
    } cases[] = {
        {[&] { EXPECT_EQ(dialog.GetItemText(601), ""); }, "GetItemText() Error: Invalid Item ID (601)", true},
        {[&] { EXPECT_FALSE(dialog.SetItemText(602, "x")); }, "SetItemText() Error: Invalid Item ID (602)", true},
        {[&] { dialog.SetDefaultButton(603); }, "SetDefaultButton() Error: Invalid Item ID (603)", true},
        {[&] { dialog.ClearDefaultButton(604); }, "ClearDefaultButton() Error: Invalid Item ID (604)", true},
        {[&] { EXPECT_FALSE(dialog.SetItemColours(605, *wxRED, *wxRED)); },
         "SetItemColours() Error: Invalid Item ID (605)", false},
        {[&] { EXPECT_EQ(dialog.SetItemTextWrapped(606, "x"), 0); },
         "SetItemTextWrapped() Error: Invalid Item ID (606)", false},
        {[&] { EXPECT_FALSE(dialog.ScrollIntoView(607)); }, "ScrollIntoView() Error: Invalid Item ID (607)", false},
    };
    for (const auto& c : cases) {
#ifndef NDEBUG
        // Only debug builds stop on these calls. EXPECT_DEATH takes a regular expression, so the
        // message is escaped to match literally.
        if (c.stopsDebugBuild) {
            std::string pattern = c.told;
            for (const char special : {'(', ')'})
                for (size_t at = pattern.find(special); at != std::string::npos; at = pattern.find(special, at + 2))
                    pattern.insert(at, "\\");
            EXPECT_DEATH(c.call(), pattern) << c.told;
            continue;
        }
#endif
        // The remaining calls must go on after reporting, so their standard error is captured and
        // searched for the message.
        testing::internal::CaptureStderr();
        c.call();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(c.told), std::string::npos) << c.told << " not in standard error: " << told;
    }
    EXPECT_TRUE(prompts.ShownLog().empty());
}

TEST_F(TemplateDialogTest, LaidOutSizeTellsWhichScreensATemplateFits)
{
    DialogTemplate small{1, "Small", 200, 120, 8, {{K::DefPushButton, kIdOk, "OK", 150, 100, 40, 14}}};
    // As tall as the large configuration window: more than a 1080-line screen.
    DialogTemplate tall{2, "Tall", 400, 700, 8, {{K::Edit, 100, "", 4, 4, 100, 12}}};
    // LaidOutSize gives the pixel size a template takes when laid out; a template 700 units tall
    // comes to more than 1080 pixels.
    wxSize smallSize = TemplateDialog::LaidOutSize(small);
    wxSize tallSize = TemplateDialog::LaidOutSize(tall);
    EXPECT_GT(tallSize.y, 1080);
    EXPECT_TRUE(WindowCheck::ScreenFit(smallSize).empty());
    EXPECT_EQ(WindowCheck::ScreenFit(tallSize),
              (std::vector<std::string>{"does not fit 1366x768", "does not fit 1920x1080"}));
    // Fits a wide screen only: tall enough to miss 768 lines, not 1080.
    EXPECT_EQ(WindowCheck::ScreenFit(wxSize(1000, 800)), (std::vector<std::string>{"does not fit 1366x768"}));
    EXPECT_EQ(WindowCheck::ScreenFit(wxSize(1400, 600)), (std::vector<std::string>{"does not fit 1366x768"}));

    // The work area reported by DesktopStyle must be non-empty and must end within the display's
    // height.
    wxRect area = DesktopStyle::WorkArea();
    EXPECT_GT(area.width, 0);
    EXPECT_GT(area.height, 0);
    EXPECT_LE(area.GetBottom() + 1, wxGetDisplaySize().y);
}

TEST_F(TemplateDialogTest, ClippedControlsNamesShownControlsOutsideOnly)
{
    DialogTemplate t{3,
                     "Shrunk",
                     100,
                     100,
                     8,
                     {{K::Static, 100, "Out", 4, 80, 40, 8},
                      {K::Static, 101, "Waiting", 4, 90, 40, 8, kHidden},
                      {K::Static, 102, "In", 4, 4, 40, 8}}};
    TemplateDialog dialog(nullptr, t);
    // Shrinking the client area to 60 units tall puts "Out" (at y 80) and the hidden "Waiting" (at
    // y 90) outside it. Only the shown control is named, so exactly one is found.
    dialog.SetClientUnits(100, 60);
    const auto found = WindowCheck::ClippedControls(dialog);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Out"), std::string::npos) << found[0];
}

TEST_F(TemplateDialogTest, WrappedTextBreaksAtBlanksOnlyAndKeepsLongWordsWhole)
{
    // A multi-line static text 60 units wide, narrow enough that the ten words and the long path
    // must wrap.
    static const DialogTemplate t{3, "Note", 120, 60, 8, {{K::Static, 300, "", 4, 4, 60, 40, kMultiLine}}};
    TemplateDialog dialog(nullptr, t);
    const std::string path = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0";
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"", 0},
        {"short", 1},
        {"one two three four five six seven eight nine ten", 0}, // several, counted below
        {"In use: " + path + ".", 2},
        {"first\nsecond", 2},
    };
    for (const auto& c : cases) {
        int lines = dialog.SetItemTextWrapped(300, c.text);
        std::string shown = dialog.GetItemText(300);
        // A table value of 0 for non-empty text means "more than one line". The empty text must
        // give exactly 0 lines.
        if (c.lines > 0 || c.text.empty())
            EXPECT_EQ(lines, c.lines) << c.text;
        else
            EXPECT_GT(lines, 1) << c.text;
        // A text shown on n lines holds n-1 line breaks. std::max keeps the empty text, which
        // gives 0 lines, at 0 rather than -1.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), std::max(lines - 1, 0)) << c.text;
        std::string joined = shown;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        // Turning the breaks back into blanks must give the original text, except for the text
        // that already held a line break.
        if (c.text.find('\n') == std::string::npos) {
            EXPECT_EQ(joined, c.text) << "only blanks become line breaks";
        }
    }
    // The path has no blanks, so it stays whole on a line of its own even though it is wider than
    // the control.
    dialog.SetItemTextWrapped(300, "In use: " + path + ".");
    EXPECT_NE(dialog.GetItemText(300).find(path), std::string::npos)
        << "the path is never split: " << dialog.GetItemText(300);
    // An id the template lacks gives 0 lines.
    EXPECT_EQ(dialog.SetItemTextWrapped(555, "x"), 0);
}

} // namespace
