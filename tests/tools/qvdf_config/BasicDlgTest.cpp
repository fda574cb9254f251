// The main dialog driven through its handlers: property editing and its
// rules, panel and view switching, unit-type radios, leaving.
#include "BasicDlgFixture.h"

#include "DataExchange.h"
#include "ScopedWorkArea.h"

#include <optional>
#include <wx/radiobut.h>

using namespace qvdf_config;
using namespace BasicDlgIds;

namespace {

using Answer = Prompt::Answer;
using Icon = Prompt::Icon;

// Adds nothing to BasicDlgFixture, so Build, BuildWith, Click, Type, Text, Enabled and the prompts
// queue used below all come from there.
class BasicDlgTest : public BasicDlgFixture {};

// With no configuration loaded, every panel and view radio still accepts a click, yet the name
// fields stay blank and breaker editing stays off after the round.
TEST_F(BasicDlgTest, NothingLoadedLeavesTheFieldsEmptyWhilePanelsAndViewsSwitch)
{
    Build();
    EXPECT_EQ(dialog->GetTitle(), "QVDF Config Tool [Version: V05.001.12_ Jan 20 2021]");
    EXPECT_FALSE(Enabled(kEditBreaker));
    EXPECT_FALSE(Enabled(kInstallToUnit));
    EXPECT_FALSE(Enabled(kUnitTypeZy));
    // ASSERT rather than EXPECT, so a radio that refuses the click stops the test before the field
    // checks run on a half-switched dialog.
    for (int id : {kPanelB, kAuxiliaryBreakers, kPanelA, kPanelBreakers})
        ASSERT_TRUE(Click(id));
    EXPECT_EQ(Text(kBreakerName), "");
    EXPECT_EQ(Text(kPanelName), "");
    EXPECT_FALSE(Enabled(kEditBreaker));
}

// A selection belongs to a panel and view pair: panel A breakers holds FIRST, panel A auxiliary
// holds AUX FEED, and panel B, never selected, shows none.
TEST_F(BasicDlgTest, SelectionsAreRememberedPerPanelAndView)
{
    BuildWith(Sample());
    EXPECT_EQ(Text(kUnitName), "SAMPLE UNIT");
    EXPECT_EQ(Text(kPanelName), "PANEL A");
    EXPECT_EQ(Text(kBreakerName), "No Breaker Selected");
    dialog->SelectBreaker(kSelectBreaker, 0);
    EXPECT_EQ(Text(kBreakerName), "FIRST");
    EXPECT_EQ(Text(kPosition), "1");
    EXPECT_TRUE(Enabled(kEditBreaker));
    // For an ordinary breaker the under-current alarm is editable and the neutral alarm is not; a
    // subfeed reverses the under-current field and opens the ground alarm.
    EXPECT_TRUE(Enabled(kUcAlarm));
    EXPECT_FALSE(Enabled(kNeutralAlarm));

    ASSERT_TRUE(Click(kAuxiliaryBreakers));
    EXPECT_EQ(Text(kBreakerName), "No Breaker Selected");
    dialog->SelectBreaker(kSelectSubfeed, 0);
    EXPECT_EQ(Text(kBreakerName), "AUX FEED");
    EXPECT_FALSE(Enabled(kUcAlarm));
    EXPECT_TRUE(Enabled(kGroundAlarm));

    ASSERT_TRUE(Click(kPanelB));
    EXPECT_EQ(Text(kPanelName), "PANEL B");
    EXPECT_EQ(Text(kBreakerName), "No Breaker Selected");
    // Coming back to panel A shows the subfeed selection again, so the auxiliary view that was
    // left on A is what returns.
    ASSERT_TRUE(Click(kPanelA));
    EXPECT_EQ(Text(kBreakerName), "AUX FEED");
    ASSERT_TRUE(Click(kPanelBreakers));
    EXPECT_EQ(Text(kBreakerName), "FIRST");
    // The map shows the same selection.
    int kind = 0, index = -1;
    dialog->Map().SelectedRecord(kind, index);
    EXPECT_EQ(kind, kSelectBreaker);
    EXPECT_EQ(index, 0);
}

// A main feed has no position or under-current alarm; its edit keeps the name protected, opens the
// rating, and makes Apply the default button until Cancel.
TEST_F(BasicDlgTest, MainFeedEditStartsAtTheRating)
{
    BuildWith(Sample());
    dialog->SelectBreaker(kSelectMainFeed, 0);
    EXPECT_FALSE(Enabled(kPosition));
    EXPECT_FALSE(Enabled(kUcAlarm));
    EXPECT_TRUE(Enabled(kNeutralAlarm));
    ASSERT_TRUE(Click(kEditBreaker));
    EXPECT_TRUE(DialogDriver::IsProtected(*dialog, kBreakerName));
    EXPECT_FALSE(DialogDriver::IsProtected(*dialog, kRating));
    EXPECT_TRUE(DialogDriver::IsDefault(*dialog, kApplyBreaker));
    EXPECT_FALSE(Enabled(kEditBreaker));
    ASSERT_TRUE(Click(kCancelBreaker));
    EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kNoEdit);
    EXPECT_FALSE(DialogDriver::IsDefault(*dialog, kApplyBreaker));
    EXPECT_FALSE(Enabled(kApplyBreaker));
}

// a, w and u are typed into the over-current alarm, over-current warning and under-current alarm
// fields. The margins are counted in percentage points: 80 over a 75 warning is stored while 80
// over 76 is refused, and an alarm of 60 over an under-current of 50 is stored while 59 is
// refused. A zero alarm or warning skips its margin check: 0/0/50 and 60/0/50 are both stored.
TEST_F(BasicDlgTest, SetpointRulesDecideWhatABreakerEditStores)
{
    const std::string overWarning =
        "Over Current Alarm Setpoint must be at least 5% greater than the Over Current Warning Setpoint.";
    struct Case {
        int type;
        const char* a;
        const char* w;
        const char* u;
        const char* refusal; // empty: stored
    };
    const Case cases[] = {
        {kSelectBreaker, "80", "76", "0", overWarning.c_str()},
        {kSelectBreaker, "80", "75", "0", ""},
        {kSelectBreaker, "0", "0", "95", "Under Current Alarm Setpoint must be between 0 - 90%."},
        {kSelectBreaker, "0", "0", "50", ""},
        {kSelectBreaker, "60", "50", "46",
         "Over Current Warning Setpoint must be at least 5% greater than the Under Current Alarm Setpoint."},
        {kSelectBreaker, "60", "55", "50", ""},
        {kSelectBreaker, "59", "0", "50",
         "Over Current Alarm Setpoint must be at least 10% greater than the Under Current Alarm Setpoint."},
        {kSelectBreaker, "60", "0", "50", ""},
        {kSelectBreaker, "101", "0", "0", "Over Current Alarm Setpoint must be between 0 - 100%."},
        {kSelectSubfeed, "100", "0", "", ""},
        {kSelectSubfeed, "70", "96", "", "Over Current Warning Setpoint must be between 0 - 95%."},
    };
    // Each case builds a fresh dialog from Sample, so a refusal or a stored value cannot leak into
    // the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.w + "/" + c.u);
        BuildWith(Sample());
        if (c.type == kSelectSubfeed) {
            ASSERT_TRUE(Click(kAuxiliaryBreakers));
        }
        dialog->SelectBreaker(c.type, 0);
        ASSERT_TRUE(Click(kEditBreaker));
        ASSERT_TRUE(Type(kOcAlarm, c.a));
        ASSERT_TRUE(Type(kOcWarning, c.w));
        // An empty u leaves the under-current field untouched; it is not editable for subfeeds.
        if (*c.u) {
            ASSERT_TRUE(Type(kUcAlarm, c.u));
        }
        // The rating of 30 marks whether the edit landed: stored means 30, refused means the
        // sample's value, 20 for a breaker and 100 for a subfeed.
        ASSERT_TRUE(Type(kRating, "30"));
        // Only refusals queue an expected error box, and VerifyDone closes each case against that
        // queue.
        if (*c.refusal)
            prompts->ExpectMessage(c.refusal, Answer::Ok, Icon::Error);
        ASSERT_TRUE(Click(kApplyBreaker));
        // A rule refusal still ends the edit, unlike the field refusals in the next test, which
        // keep it open.
        EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kNoEdit);
        const PanelBlock& a = dialog->Config().Panels[0];
        const unsigned rating = c.type == kSelectBreaker ? a.Breakers[0].Rating : a.Subfeeds[0].Rating;
        if (*c.refusal) {
            // Everything typed in the edit is discarded.
            EXPECT_EQ(rating, c.type == kSelectBreaker ? 20u : 100u);
            EXPECT_EQ(Text(kRating), std::to_string(rating));
        } else {
            EXPECT_EQ(rating, 30u);
            // For subfeed cases the first breaker is untouched, so its alarm stays at the sample's
            // 80.
            EXPECT_EQ(a.Breakers[0].OverCurrentAlarm, c.type == kSelectBreaker ? unsigned(std::stoi(c.a)) : 80u);
        }
        prompts->VerifyDone();
    }
}

// Field values that fail range or number parsing are refused as they are read, before any setpoint
// rule runs.
TEST_F(BasicDlgTest, RefusedFieldsKeepTheEditOpenAndTheRecordUnchanged)
{
    struct Case {
        int id;
        const char* text;
        std::string prompt;
    };
    const Case cases[] = {
        {kUcAlarm, "250", DataExchange::RangePrompt(DataExchange::kPromptIntRange, "0", "200")},
        // The record's words hold 16 bits: 70000 is refused, not cut to 4464.
        {kRating, "70000", DataExchange::RangePrompt(DataExchange::kPromptIntRange, "0", "65535")},
        {kHysteresis, "x", DataExchange::kPromptUnsigned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BuildWith(Sample());
        dialog->SelectBreaker(kSelectBreaker, 0);
        ASSERT_TRUE(Click(kEditBreaker));
        ASSERT_TRUE(Type(c.id, c.text));
        prompts->ExpectMessage(c.prompt, Answer::Ok);
        ASSERT_TRUE(Click(kApplyBreaker));
        // The edit stays in kBreakerEdit so the user can correct the field, and the error beep is
        // 800 Hz for 50 ms.
        EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kBreakerEdit);
        ASSERT_FALSE(prompts->Beeps().empty());
        EXPECT_EQ(prompts->Beeps().back().hz, 800);
        EXPECT_EQ(prompts->Beeps().back().ms, 50);
        // The rating stays at 20 even when the refused field is another one, so no field of the
        // edit is stored.
        EXPECT_EQ(dialog->Config().Panels[0].Breakers[0].Rating, 20);
        prompts->VerifyDone();
    }
}

// Moving to another record while a bad edit is open shows the refusal, then drops the edit instead
// of keeping it open.
TEST_F(BasicDlgTest, ARefusedEditIsNotCarriedIntoTheNextSelection)
{
    BuildWith(Sample());
    dialog->SelectBreaker(kSelectBreaker, 0);
    ASSERT_TRUE(Click(kEditBreaker));
    ASSERT_TRUE(Type(kBreakerName, "TYPED"));
    ASSERT_TRUE(Type(kRating, "70000"));
    prompts->ExpectMessagePrefix("Please enter an integer", Answer::Ok);
    dialog->SelectBreaker(kSelectMainFeed, 0);
    EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kNoEdit);
    // The typed name is not stored, and the name field now shows the main feed's record.
    EXPECT_EQ(dialog->Config().Panels[0].Breakers[0].Name, "FIRST");
    EXPECT_EQ(dialog->Config().Panels[0].Panel.Mains.MainFeed.Name, Text(kBreakerName));
}

// The unit edit opens the name but keeps the address protected.
TEST_F(BasicDlgTest, UnitAndPanelEditsStoreTheirFields)
{
    BuildWith(Sample());
    ASSERT_TRUE(Click(kEditUnit));
    EXPECT_FALSE(DialogDriver::IsProtected(*dialog, kUnitName));
    EXPECT_TRUE(DialogDriver::IsProtected(*dialog, kUnitAddress));
    ASSERT_TRUE(Type(kUnitName, "RENAMED"));
    // Starting another edit applies the open one.
    ASSERT_TRUE(Click(kEditPanel));
    EXPECT_EQ(dialog->Config().Unit.UnitName, "RENAMED");
    EXPECT_TRUE(Enabled(kEditUnit));
    ASSERT_TRUE(Type(kPanelName, "NEW A"));
    ASSERT_TRUE(Type(kPanelPassword, "PW"));
    // Cancel restores the panel name field from the record, discarding both typed fields.
    ASSERT_TRUE(Click(kCancelPanel));
    EXPECT_EQ(Text(kPanelName), "PANEL A");
    ASSERT_TRUE(Click(kEditPanel));
    ASSERT_TRUE(Type(kPanelName, "NEW A"));
    ASSERT_TRUE(Click(kApplyPanel));
    EXPECT_EQ(dialog->Config().Panels[0].Panel.PanelName, "NEW A");
    // After Apply the panel name field is protected again, showing the edit has closed.
    EXPECT_TRUE(DialogDriver::IsProtected(*dialog, kPanelName));
}

// Zy ends at 9 and 10 from every starting pair shown, including 0 and 1; Other exchanges the two
// values in both of its cases. LargePanelType becomes 1 for Zy and 2 otherwise.
TEST_F(BasicDlgTest, UnitTypeRadiosFlipTheConnectorCodes)
{
    struct Case {
        int radio;
        uint16_t a2, b1; // before
        uint16_t a2After, b1After;
    };
    const Case cases[] = {
        {kUnitTypeZy, 10, 9, 9, 10},  {kUnitTypeZy, 9, 10, 9, 10},    {kUnitTypeZy, 0, 1, 9, 10},
        {kUnitTypeOther, 0, 1, 1, 0}, {kUnitTypeOther, 9, 10, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a2);
        QvdfConfig large = Sample();
        // A PanelSize of 84 makes panel A large, which is what enables the unit-type radios.
        large.Panels[0].Panel.PanelSize = 84;
        large.Panels[0].Panel.Connector2Type = c.a2;
        large.Panels[1].Panel.Connector1Type = c.b1;
        // Building this configuration shows one message, so it must be queued before BuildWith.
        prompts->ExpectMessagePrefix("The software", Answer::Ok);
        BuildWith(large);
        EXPECT_TRUE(Enabled(kUnitTypeZy));
        ASSERT_TRUE(Click(c.radio));
        const QvdfConfig& now = dialog->Config();
        EXPECT_EQ(now.Panels[0].Panel.Connector2Type, c.a2After);
        EXPECT_EQ(now.Panels[1].Panel.Connector1Type, c.b1After);
        EXPECT_EQ(now.Panels[0].Panel.LargePanelType, c.radio == kUnitTypeZy ? 1 : 2);
        prompts->VerifyDone();
    }
}

// With panel A not installed, its radio is off and panel B opens as panel index 1; with a small
// panel the unit-type radios are off and LargePanelType keeps the 2 it was given.
TEST_F(BasicDlgTest, ASmallPanelLeavesTheUnitTypeAloneAndBOpensWhenAIsMissing)
{
    QvdfConfig onlyB = Sample();
    onlyB.Panels[0].Panel.Installed = false;
    onlyB.Panels[0].Panel.LargePanelType = 2;
    BuildWith(onlyB);
    EXPECT_FALSE(Enabled(kUnitTypeZy));
    EXPECT_FALSE(Enabled(kPanelA));
    EXPECT_TRUE(dialog->ItemAs<wxRadioButton>(kPanelB)->GetValue());
    EXPECT_EQ(dialog->Panel(), 1);
    EXPECT_EQ(Text(kPanelName), "PANEL B");
    EXPECT_EQ(dialog->Config().Panels[0].Panel.LargePanelType, 2);
}

// Escape with no edit open asks to exit, and No keeps the dialog running.
TEST_F(BasicDlgTest, LeavingAsksOnce)
{
    BuildWith(Sample());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    dialog->PressEscape();
    EXPECT_FALSE(dialog->Ended());

    // Escape with an edit open only cancels it.
    ASSERT_TRUE(Click(kEditUnit));
    // No prompt is queued here, so the escape must cancel the edit without any question.
    dialog->PressEscape();
    EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kNoEdit);
    EXPECT_FALSE(dialog->Ended());

    // With an edit open, the Exit button asks the "without saving" question, and Yes ends the
    // dialog.
    ASSERT_TRUE(Click(kEditUnit));
    prompts->ExpectMessage("Are you sure you want to exit without saving?", Answer::Yes);
    ASSERT_TRUE(Click(kExit));
    EXPECT_TRUE(dialog->Ended());
}

TEST_F(BasicDlgTest, StatusLineLiesInsideBothLayouts)
{
    // Both templates must keep the status line inside the client area and below the Exit button.
    for (int id : {kLargeTemplate, kSmallTemplate}) {
        SCOPED_TRACE(id);
        Build(id);
        const wxRect status = dialog->Item(kStatusLine)->GetRect();
        const wxSize client = dialog->ControlParent().GetClientSize();
        EXPECT_LE(status.GetBottom(), client.y);
        EXPECT_LE(status.GetRight(), client.x);
        EXPECT_GE(status.y, dialog->Item(kExit)->GetRect().GetBottom());
    }
}

// One wheel notch moves one thing. Where the window fits its screen, every
// wheel turn of the dialog scrolls the map; on a screen too low for it, the
// window scrolls, and a turn over the map scrolls the map alone.
TEST_F(BasicDlgTest, AWheelNotchScrollsTheMapOrTheWindowNotBoth)
{
    enum class Over { kMap, kBeside };
    const struct {
        const char* name;
        wxSize screen;
        Over over;
        bool windowScrolls, mapScrolls;
    } cases[] = {
        {"a screen the window fits, beside the map", wxSize(2400, 1800), Over::kBeside, false, true},
        {"a screen the window fits, over the map", wxSize(2400, 1800), Over::kMap, false, true},
        {"1024x768, beside the map", wxSize(1024, 768), Over::kBeside, true, false},
        {"1024x768, over the map", wxSize(1024, 768), Over::kMap, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The work area is set for this case only, and the dialog sizes itself against it when
        // built.
        ScopedWorkArea screen(c.screen);
        BuildWith(Sample(), kSmallTemplate);
        // What the start-up's first timer does.
        dialog->Map().SetupScroll();
        // The 1000 split separates the 768 and 1800 high cases and does not come from the dialog.
        ASSERT_EQ(dialog->Scrolls(), c.screen.y < 1000) << "the window scrolls only on the low screen";
        const wxPoint window = dialog->ScrollPosition();
        const int map = dialog->Map().ScrollPos();

        // A rotation of -120 over a delta of 120 is one downward notch.
        wxMouseEvent notch(wxEVT_MOUSEWHEEL);
        notch.m_wheelRotation = -120;
        notch.m_wheelDelta = 120;
        notch.m_linesPerAction = 3;
        notch.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        // The event goes either to the map control or to the parent holding the controls, as a
        // wheel under the pointer would.
        wxWindow& under = c.over == Over::kMap ? *dialog->Item(kMap) : dialog->ControlParent();
        notch.SetEventObject(&under);
        under.GetEventHandler()->ProcessEvent(notch);

        EXPECT_EQ(dialog->ScrollPosition() != window, c.windowScrolls)
            << "window at " << dialog->ScrollPosition().y << ", was " << window.y;
        EXPECT_EQ(dialog->Map().ScrollPos() != map, c.mapScrolls)
            << "map at " << dialog->Map().ScrollPos() << ", was " << map;
        // Each case closes its window so the next one builds fresh under its own work area.
        CloseWindow();
    }
}

} // namespace
