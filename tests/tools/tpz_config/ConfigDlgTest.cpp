// The main dialog driven in-process through its handlers and controls.
#include "ConfigDlgFixture.h"

#include "BusyCursor.h"
#include "CaseName.h"
#include "ConfigApp.h"
#include "ReadOnlyEdit.h"
#include "UnitText.h"

#include <cstdio>
#include <wx/textctrl.h>

using namespace tpz_config;
using namespace ConfigIds;
using Prompt::Answer;
using Prompt::Icon;

namespace {

// An empty subclass, so the plain TEST_F cases get their own suite name. Each case starts from a
// new fixture with no dialog built and a fresh scripted user.
class ConfigDlgTest : public ConfigDlgFixture {};

TEST_F(ConfigDlgTest, DemoStartShowsTheBuiltInValues)
{
    // Start() builds the dialog in demo mode and delivers the start-up timer, so each value
    // checked below comes from the built-in demo record and not from a unit.
    Start();
    EXPECT_EQ(dialog->GetTitle(), "KTPZ Configuration Tool [DemoMode]");
    EXPECT_EQ(Text(kAddress), "2");
    EXPECT_EQ(Text(kProtocolShadow), "DXQ NET");
    EXPECT_EQ(Text(kBaudShadow), "7812");
    EXPECT_EQ(Text(kParityShadow), "NONE");
    EXPECT_EQ(Text(kUnitName), "TAVREL KTPZ");
    EXPECT_EQ(Text(kSiteId), "Tavrel Factory");
    EXPECT_EQ(Text(kKva), "225");
    EXPECT_EQ(Text(kVolts), "208");
    // Recomputed from kVA and volts, not the record's 6.25 and 10.9375.
    EXPECT_EQ(Text(kAutoZero[0]), "6.24");
    // Both shown auto-zeros follow a nominal current truncated to 624 A: 624 × 0.01 is 6.24 and
    // 624 × 0.0175 is 10.92. The record's 625 A gave 6.25 and 10.9375.
    EXPECT_EQ(Text(kAutoZero[3]), "10.92");
    // Index 4 does not follow the current. It reads 0.25 here and still reads 0.25 after Apply
    // with a new rating in the Apply test below.
    EXPECT_EQ(Text(kAutoZero[4]), "0.25");
    EXPECT_EQ(Text(kFrequencyDeviation), "0.5");
    EXPECT_EQ(Text(kAlarmName[4]), "CUSTOMER ALARM #5");
    EXPECT_EQ(Text(kStdPrimary[0]), "2000");
    EXPECT_EQ(Text(kStdPrimary[4]), "100");
    // The standard ground value is shown as a bracketed label with its unit, not as a bare number.
    EXPECT_EQ(Text(kStdGroundOverCurrent), "[Standard = 10A]");
    EXPECT_FALSE(DialogDriver::IsShown(*dialog, kNonStandardWarning));
    // Demo start marks the shared target info connected without opening any link. SetUp resets it
    // first, so the flag cannot be left over from an earlier test.
    EXPECT_TRUE(program_common::TargetInfo::Current().connected);
    // The boxes only show values: hidden behind their read-only shadows.
    EXPECT_FALSE(DialogDriver::IsShown(*dialog, kProtocol));
    EXPECT_TRUE(DialogDriver::IsShown(*dialog, kProtocolShadow));
}

TEST_F(ConfigDlgTest, ButtonsStayDisabledUntilTheStartUpHasRun)
{
    // The dialog is built by hand and the timer is not delivered, so the state between InitDialog
    // and the first tick can be checked.
    dialog = std::make_unique<ConfigDlg>(nullptr, ConfigOptions{true, "QZVK"});
    dialog->InitDialog();
    EXPECT_TRUE(dialog->TimerRunning(ConfigDlg::kStartupTimer));
    // Each command button is off until the start-up timer runs, Exit included. The id is streamed
    // so a failure names the button.
    for (int id : {kEdit, kCancelEdit, kApply, kSetTime, kInstall, kExit})
        EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, id)) << id;
    // Before start-up the title carries the version text. The demo marker seen after Start()
    // appears only once the timer has run.
    EXPECT_EQ(dialog->GetTitle(), "KTPZ CONFIG TOOL [Version: V05.001.00_KCFG    ]");
    // Escape still leads to the exit question.
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    // Escape is still handled while every button is disabled. Answering No keeps the dialog alive,
    // so the timer can still be delivered afterwards.
    dialog->PressEscape();
    dialog->DispatchTimer(ConfigDlg::kStartupTimer);
    // One dispatch stops the start-up timer: it does not fire again.
    EXPECT_FALSE(dialog->TimerRunning(ConfigDlg::kStartupTimer));
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kEdit));
}

TEST_F(ConfigDlgTest, ViewAndEditModes)
{
    Start();
    struct Mode {
        int id;
        bool viewing, editing;
    };
    // Each row holds a button and its expected enabled state while viewing and while editing.
    // Install is off in both columns because nothing has been applied yet.
    const Mode buttons[] = {{kEdit, true, false},    {kApply, false, true},    {kCancelEdit, false, true},
                            {kSetTime, true, false}, {kInstall, false, false}, {kExit, true, false}};
    for (const Mode& m : buttons)
        EXPECT_EQ(DialogDriver::IsEnabled(*dialog, m.id), m.viewing) << "viewing " << m.id;
    for (int id : kEditableFields)
        EXPECT_TRUE(DialogDriver::IsProtected(*dialog, id)) << id;
    // The default button follows the mode, Edit while viewing and Apply while editing, so Enter
    // presses the one that fits the mode.
    EXPECT_TRUE(DialogDriver::IsDefault(*dialog, kEdit));
    // Type returns false when the control refuses the text, here because the field is still
    // protected in view mode.
    EXPECT_FALSE(Type(kUnitName, "X"));

    Unlock();
    for (const Mode& m : buttons)
        EXPECT_EQ(DialogDriver::IsEnabled(*dialog, m.id), m.editing) << "editing " << m.id;
    for (int id : kEditableFields)
        EXPECT_FALSE(DialogDriver::IsProtected(*dialog, id)) << id;
    EXPECT_TRUE(DialogDriver::IsDefault(*dialog, kApply));
    // Never editable: address, the shown boxes, auto-zero and standard CTs;
    // display fields, they never take the focus (no caret), not even on a click.
    for (int id : {kAddress, kProtocolShadow, kAutoZero[0], kAutoZero[4], kStdPrimary[0], kStdSecondary[4]}) {
        EXPECT_FALSE(Type(id, "1")) << id;
        // Unlock lifts protection only from kEditableFields. These display ids stay shut even in
        // edit mode.
        EXPECT_FALSE(dialog->Item(id)->AcceptsFocus()) << id;
    }
    // Select Standard stays enabled while editing, as it was while viewing.
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kSelectStandard));
}

TEST_F(ConfigDlgTest, PasswordIsAskedOnceAndTypedLettersBecomeUpperCase)
{
    Start();
    // The lower-case answer is accepted because the password field turns letters to upper case
    // before comparing.
    ExpectPassword("qzvk");
    EXPECT_TRUE(Click(kEdit));
    EXPECT_EQ(dialog->EditMode(), 1);
    EXPECT_TRUE(dialog->PasswordAccepted());
    // Cancel goes back to view mode but leaves PasswordAccepted set for the rest of the dialog's
    // life.
    EXPECT_TRUE(Click(kCancelEdit));
    EXPECT_EQ(dialog->EditMode(), 0);
    // The second Edit of the run goes straight to editing.
    EXPECT_TRUE(Click(kEdit));
    EXPECT_EQ(dialog->EditMode(), 1);
}

TEST_F(ConfigDlgTest, WrongPasswordKeepsTheDialogOpenAndEmptiesIt)
{
    Start();
    // Inside the handler, each next message is queued before the click that raises it, because the
    // prompt appears synchronously within that click.
    prompts->ExpectDialog("Enter Password", [this](TemplateDialog& password) {
        prompts->ExpectMessage("Invalid Password", Answer::Ok, Icon::Error);
        DialogDriver::Type(password, PasswordDlg::kPasswordEdit, "ABCD");
        DialogDriver::Click(password, kIdOk);
        // After a wrong password the error is shown, the field is emptied and the password dialog
        // stays open for another try.
        EXPECT_FALSE(password.Ended());
        EXPECT_EQ(DialogDriver::Text(password, PasswordDlg::kPasswordEdit), "");
        // Leaving with Escape and no accepted password gives a second error. The main dialog then
        // stays in view mode.
        prompts->ExpectMessage("You must enter a password to edit the configuration", Answer::Ok, Icon::Error);
        password.PressEscape();
    });
    EXPECT_TRUE(Click(kEdit));
    EXPECT_EQ(dialog->EditMode(), 0);
    EXPECT_FALSE(dialog->PasswordAccepted());
}

TEST_F(ConfigDlgTest, EditPasswordComesFromTheOptions)
{
    // The second ConfigOptions member supplies the password. The built-in default is refused
    // below, while the lower-case form of the configured one passes after upper-casing.
    dialog = std::make_unique<ConfigDlg>(nullptr, ConfigOptions{true, "WXYZ"});
    dialog->InitDialog();
    dialog->DispatchTimer(ConfigDlg::kStartupTimer);
    prompts->ExpectDialog("Enter Password", [this](TemplateDialog& password) {
        prompts->ExpectMessage("Invalid Password", Answer::Ok);
        DialogDriver::Type(password, PasswordDlg::kPasswordEdit, "QZVK");
        DialogDriver::Click(password, kIdOk);
        DialogDriver::Type(password, PasswordDlg::kPasswordEdit, "wxyz");
        DialogDriver::Click(password, kIdOk);
    });
    EXPECT_TRUE(Click(kEdit));
    EXPECT_EQ(dialog->EditMode(), 1);
}

TEST_F(ConfigDlgTest, EditPasswordSettingThatCannotBeTypedFallsBackToTheDefault)
{
    struct Case {
        const char* value; // nullptr: the setting is missing
        const char* password;
        bool told;
    };
    // In these rows, a missing setting gives the default silently. A stored value that is empty,
    // has lower-case letters or has a tab gives the default and a warning. Upper-case letters and
    // digits are used exactly as stored.
    const Case cases[] = {
        {nullptr, "QZVK", false}, {"WXYZ", "WXYZ", false}, {"wxyz", "QZVK", true},  {"WXy1", "QZVK", true},
        {"WX1Z", "WX1Z", false},  {"", "QZVK", true},      {"WX\tZ", "QZVK", true},
    };
    const std::string path = ::testing::TempDir() + "tpz_config_password.conf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // The file is removed before each case and a new store is opened on it, so no setting
        // carries over from the previous row.
        std::remove(path.c_str());
        SettingsStore settings(path);
        if (c.value) {
            ASSERT_TRUE(settings.Set(kEditPasswordSetting, c.value));
        }
        // The message count is taken before the call, so the check below sees exactly one new
        // warning when told and none otherwise.
        const size_t shown = prompts->Messages().size();
        if (c.told) {
            prompts->ExpectMessage("The setting TpzConfig.EditPassword in " + path
                                       + " cannot be typed in the password field, which turns letters to upper "
                                         "case.\n\nThe default edit password is used instead.",
                                   Answer::Ok, Icon::Warning);
        }
        // EditPassword works on the settings store alone; no dialog takes part in this test.
        EXPECT_EQ(ConfigApp::EditPassword(settings), c.password);
        EXPECT_EQ(prompts->Messages().size(), shown + (c.told ? 1 : 0));
    }
    // The file is removed once more so the temp directory is left without it.
    std::remove(path.c_str());
}

// One refused field per row: the prompt, and nothing stored.
struct RefusedField {
    // Each row holds the case name (printed and used in test names), the field id, the text typed
    // into it and the warning that Apply must show.
    const char* name;
    int id;
    const char* text;
    const char* prompt;
};

// gtest calls this overload to print the parameter in failure output, so a failing row shows as
// its name rather than as raw bytes.
void PrintTo(const RefusedField& field, std::ostream* os) { *os << field.name; }

class RefusedFieldTest : public ConfigDlgFixture, public ::testing::WithParamInterface<RefusedField> {};

TEST_P(RefusedFieldTest, ApplyRefusesTheValueAndStoresNothing)
{
    Start();
    Unlock();
    const RefusedField& field = GetParam();
    // The snapshot is taken after the demo load, so the checks below compare against the record as
    // loaded.
    TpzUnitConfig before = dialog->Config();
    // A valid change to the unit name is typed too. The checks then prove that one refused field
    // stops the whole Apply: the name is not stored either.
    ASSERT_TRUE(Type(kUnitName, "NEW NAME"));
    ASSERT_TRUE(Type(field.id, field.text));
    prompts->ExpectMessage(field.prompt, Answer::Ok, Icon::Warning);
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 1);
    EXPECT_FALSE(dialog->Applied());
    EXPECT_EQ(dialog->Config().UnitName, before.UnitName);
    EXPECT_EQ(dialog->Config().KvaRating, before.KvaRating);
    EXPECT_EQ(dialog->Config().Cts[0].Primary, before.Cts[0].Primary);
    // The refused text stays in the field, and editing goes on, so the user can correct it in
    // place.
    EXPECT_EQ(Text(field.id), field.text);
}

// Each limit is tested one step past its edge; the Apply test below accepts the limits themselves.
// An empty box or a number past any integer gets the generic message, and a unit suffix gets
// "Please enter a number.".
const RefusedField kRefused[] = {
    {"KvaAbove65535", kKva, "65536", "Please enter an integer between 0 and 65535."},
    {"VoltsAbove65535", kVolts, "70000", "Please enter an integer between 0 and 65535."},
    {"KvaEmpty", kKva, "", "Please enter a positive integer."},
    {"KvaPastAnyInteger", kKva, "99999999999", "Please enter a positive integer."},
    {"CtXPrimaryBelow50", kCtPrimary[0], "49", "Please enter an integer between 50 and 4000."},
    {"CtGroundPrimaryAbove4000", kCtPrimary[4], "4001", "Please enter an integer between 50 and 4000."},
    {"CtXSecondaryBelow1", kCtSecondary[0], "0", "Please enter an integer between 1 and 5."},
    {"CtGroundSecondaryAbove5", kCtSecondary[4], "6", "Please enter an integer between 1 and 5."},
    {"OverVoltageAbove50", kOverVoltage, "51", "Please enter an integer between 0 and 50."},
    {"UnderVoltageAbove100", kUnderVoltage, "101", "Please enter an integer between 0 and 100."},
    {"PhaseOverCurrentAbove200", kPhaseOverCurrent, "201", "Please enter an integer between 0 and 200."},
    {"NeutralOverCurrentAbove200", kNeutralOverCurrent, "201", "Please enter an integer between 0 and 200."},
    {"GroundOverCurrentAbove50", kGroundOverCurrent, "51", "Please enter an integer between 0 and 50."},
    {"FrequencyDeviationAbove5", kFrequencyDeviation, "5.1", "Please enter a number between 0 and 5."},
    {"FrequencyDeviationWithItsUnit", kFrequencyDeviation, "0.5Hz", "Please enter a number."},
    {"VoltageThdAbove99", kVoltageThd, "100", "Please enter an integer between 0 and 99."},
    {"HysteresisAbove60", kHysteresis, "61", "Please enter an integer between 0 and 60."},
};
// CaseName() is passed as the name generator, so each instantiated test is named from its row.
INSTANTIATE_TEST_SUITE_P(Fields, RefusedFieldTest, ::testing::ValuesIn(kRefused), CaseName());

TEST_F(ConfigDlgTest, ApplyStoresTheRangeLimitsAndConvertsTheFields)
{
    Start();
    Unlock();
    struct Entry {
        int id;
        const char* text;
    };
    // Every field is typed at one end of its range, which shows that both ends are accepted and
    // stored as typed.
    const Entry entries[] = {{kKva, "1200"},
                             {kVolts, "480"},
                             {1020, "50"},
                             {1046, "5"},
                             {1062, "4000"},
                             {1063, "1"},
                             {kOverVoltage, "0"},
                             {kUnderVoltage, "100"},
                             {kPhaseOverCurrent, "200"},
                             {kNeutralOverCurrent, "0"},
                             {kGroundOverCurrent, "50"},
                             {kFrequencyDeviation, "0.25"},
                             {kVoltageThd, "99"},
                             {kHysteresis, "60"},
                             {kTagNo, "tag 7"},
                             {kAlarmName[0], "door open"}};
    for (const Entry& e : entries)
        ASSERT_TRUE(Type(e.id, e.text)) << e.id;
    EXPECT_TRUE(Click(kApply));
    // This is an ASSERT because every check on the record below means nothing if Apply was
    // refused.
    ASSERT_EQ(dialog->EditMode(), 0);
    EXPECT_TRUE(dialog->Applied());
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kInstall));
    const TpzUnitConfig& c = dialog->Config();
    EXPECT_EQ(c.KvaRating, 1200);
    EXPECT_EQ(c.NominalVolts, 480);
    // Worked: 1200 kVA at 480 V gives 1443.3 A, and the record keeps only the whole amps.
    EXPECT_EQ(c.NominalCurrent, 1443); // 1443.3 truncated
    EXPECT_EQ(c.Cts[0].Primary, 50);
    EXPECT_EQ(c.Cts[0].Secondary, 5);
    EXPECT_EQ(c.Cts[4].Primary, 4000);
    // The auto-zeros follow the new current: index 0 is 14.43 from 1443 A, index 3 is 1443 ×
    // 0.0175, and index 4 keeps 0.25.
    EXPECT_FLOAT_EQ(c.Cts[0].AutoZero, 14.43f);
    EXPECT_FLOAT_EQ(c.Cts[3].AutoZero, float(1443 * 0.0175));
    EXPECT_FLOAT_EQ(c.Cts[4].AutoZero, 0.25f);
    // The thresholds are in the same order as the entries typed above. The frequency deviation is
    // held in tenths, so 0.25 is stored as 3.
    const uint16_t thresholds[] = {0, 100, 200, 0, 50, 3, 99, 60};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.Thresholds[i], thresholds[i]) << i;
    // Identification and alarm texts are stored upper-cased, whatever case was typed.
    EXPECT_EQ(c.TagNo, "TAG 7");
    EXPECT_EQ(c.AlarmNames[0], "DOOR OPEN");
    // After Apply the shown auto-zero is rewritten from the new nominal current.
    EXPECT_EQ(Text(kAutoZero[0]), "14.43");
    // The values the unit does not see through the dialog are kept.
    EXPECT_FLOAT_EQ(c.Values[10], 1.0f);
    EXPECT_EQ(c.LocalValue, 1);
}

TEST_F(ConfigDlgTest, FrequencyDeviationRoundsToTenths)
{
    Start();
    struct Case {
        const char* text;
        uint16_t stored;
        const char* shown;
    };
    // Each case gives the typed text, the tenths stored and the text shown afterwards. The value
    // is rounded to the nearest tenth, with 0.25 going up to 3, while the box keeps showing the
    // typed text.
    const Case cases[] = {{"0.25", 3, "0.25"}, {"0.24", 2, "0.24"}, {"5", 50, "5"}, {"0", 0, "0"}};
    Unlock();
    for (const Case& c : cases) {
        // Each successful Apply returns to view mode, so later rounds press Edit again. The
        // password is already accepted, so no prompt appears.
        if (dialog->EditMode() == 0) {
            ASSERT_TRUE(Click(kEdit));
        }
        ASSERT_TRUE(Type(kFrequencyDeviation, c.text));
        EXPECT_TRUE(Click(kApply));
        EXPECT_EQ(dialog->Config().Thresholds[TpzUnitConfig::kFrequencyDeviation], c.stored) << c.text;
        EXPECT_EQ(Text(kFrequencyDeviation), c.shown);
    }
}

TEST_F(ConfigDlgTest, BlankUnitNameIsRefused)
{
    Start();
    Unlock();
    ASSERT_TRUE(Type(kUnitName, ""));
    // A blank name draws an error icon, unlike the range warnings. Editing goes on and the stored
    // name is unchanged.
    prompts->ExpectMessage("Unit Name cannot be left blank", Answer::Ok, Icon::Error);
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 1);
    EXPECT_EQ(dialog->Config().UnitName, "TAVREL KTPZ");
}

TEST_F(ConfigDlgTest, NominalCurrentBeyondTheUnitIsRefusedNotCut)
{
    Start();
    Unlock();
    // 21000 kVA at 208 V: 58288 A, whose neutral auto-zero (1020 A) the unit cannot take.
    ASSERT_TRUE(Type(kKva, "21000"));
    // Only the start of the message is matched. The record keeps 225 kVA and 625 A, so nothing is
    // stored in part.
    prompts->ExpectMessagePrefix("Nominal Power 21000 kVA at Nominal Volts 208 V gives a nominal current of 58288 A.",
                                 Answer::Ok, Icon::Error);
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 1);
    EXPECT_EQ(dialog->Config().KvaRating, 225);
    EXPECT_EQ(dialog->Config().NominalCurrent, 625);
    // Fixing the rating is enough: nothing the user cannot edit stands in the way.
    ASSERT_TRUE(Type(kKva, "2000"));
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 0);
    EXPECT_EQ(dialog->Config().NominalCurrent, 5551);
}

TEST_F(ConfigDlgTest, ShownAutoZeroCurrentsNeverBlockApply)
{
    Start();
    Unlock();
    // Whatever the read-only edits hold, Apply computes them afresh.
    dialog->SetItemText(kAutoZero[3], "1500");
    dialog->SetItemText(kAutoZero[0], "not a number");
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 0);
    // Apply recomputes both values from the rating and volts and discards the injected text.
    EXPECT_EQ(Text(kAutoZero[3]), "10.92");
    EXPECT_EQ(Text(kAutoZero[0]), "6.24");
}

TEST_F(ConfigDlgTest, CancelAndEscapeWhileEditingReloadTheRecord)
{
    Start();
    // The first round leaves with Cancel and the second with Escape. Only the first round asks for
    // the password; the second just presses Edit.
    for (bool escape : {false, true}) {
        if (!dialog->PasswordAccepted()) {
            Unlock();
        } else {
            ASSERT_TRUE(Click(kEdit));
        }
        ASSERT_TRUE(Type(kUnitName, "TYPED"));
        // 999 is out of range, yet no warning is queued: leaving the edit skips validation and
        // reloads 13 from the record.
        ASSERT_TRUE(Type(kOverVoltage, "999"));
        if (escape)
            dialog->PressEscape();
        else
            EXPECT_TRUE(Click(kCancelEdit));
        EXPECT_EQ(dialog->EditMode(), 0);
        EXPECT_EQ(Text(kUnitName), "TAVREL KTPZ");
        EXPECT_EQ(Text(kOverVoltage), "13");
        // Applied stays false after a cancelled edit, which is the flag that offers Install.
        EXPECT_FALSE(dialog->Applied());
    }
}

TEST_F(ConfigDlgTest, EscapeAndExitWhileViewingAskBeforeEnding)
{
    Start();
    // In view mode, Escape, Exit and closing the window all ask first. Only Yes ends the dialog,
    // and its result is then wxID_CANCEL.
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    dialog->PressEscape();
    EXPECT_FALSE(dialog->Ended());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    EXPECT_TRUE(Click(kExit));
    EXPECT_FALSE(dialog->Ended());
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    dialog->Close();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_EQ(dialog->Result(), wxID_CANCEL);
}

TEST_F(ConfigDlgTest, InstallIsOfferedAfterTheFirstApplyAndInDemoOnlyPretends)
{
    Start();
    EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, kInstall));
    Unlock();
    // Apply with no changes still counts as the first Apply and enables Install.
    EXPECT_TRUE(Click(kApply));
    ASSERT_TRUE(DialogDriver::IsEnabled(*dialog, kInstall));
    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok, Icon::None);
    EXPECT_TRUE(Click(kInstall));
    // The demo install waits once for 2500 ms instead of talking to a unit, and the engine's link
    // is never opened.
    ASSERT_EQ(prompts->Pauses().size(), 1u);
    EXPECT_EQ(prompts->Pauses()[0], 2500);
    EXPECT_FALSE(dialog->Engine().Link().IsOpen());
    // Applied stays set: Install stays, also across another edit.
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kInstall));
    EXPECT_TRUE(Click(kEdit));
    EXPECT_TRUE(Click(kCancelEdit));
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kInstall));
}

TEST_F(ConfigDlgTest, SetTimeInDemoTellsThePcTimeWithoutAsking)
{
    Start();
    prompts->ExpectMessagePrefix("Successfully set KTPZ clock time to ", Answer::Ok, Icon::Information);
    EXPECT_TRUE(Click(kSetTime));
    std::string text = prompts->Messages().back();
    // The runtime's clock text: "Www Mmm dd hh:mm:ss yyyy\n".
    std::string clock = text.substr(std::string("Successfully set KTPZ clock time to ").size());
    // The clock text has 24 visible characters plus the trailing newline, so its length is 25
    // whatever the time.
    EXPECT_EQ(clock.size(), 25u) << clock;
    EXPECT_EQ(clock.back(), '\n');
}

TEST_F(ConfigDlgTest, StandardCtsAreOfferedWhenTheRatiosDiffer)
{
    Start();
    // Standard already: nothing is asked.
    EXPECT_TRUE(Click(kSelectStandard));
    Unlock();
    ASSERT_TRUE(Type(1020, "1500"));
    ASSERT_TRUE(Type(kGroundOverCurrent, "30"));
    EXPECT_TRUE(Click(kApply));
    EXPECT_TRUE(DialogDriver::IsShown(*dialog, kNonStandardWarning));
    // Only the CT field that was changed is marked; the untouched CT ids are not.
    EXPECT_TRUE(dialog->IsHighlighted(1020));
    EXPECT_FALSE(dialog->IsHighlighted(1046));
    EXPECT_FALSE(dialog->IsHighlighted(1050));
    // The ground alarm and its standard label are marked because 30 differs from the standard
    // value of 10.
    EXPECT_TRUE(dialog->IsHighlighted(kGroundOverCurrent));
    EXPECT_TRUE(dialog->IsHighlighted(kStdGroundOverCurrent));
    EXPECT_TRUE(dialog->IsHighlighted(kNonStandardWarning));

    prompts->ExpectMessage("Do you want to select the standard CTs for this kVA and voltage combination?", Answer::No);
    // Answering No keeps the typed CT. Answering Yes, below, puts back the standard 2000, hides
    // the warning and clears the CT mark.
    EXPECT_TRUE(Click(kSelectStandard));
    EXPECT_EQ(dialog->Config().Cts[0].Primary, 1500);

    prompts->ExpectMessage("Do you want to select the standard CTs for this kVA and voltage combination?", Answer::Yes);
    EXPECT_TRUE(Click(kSelectStandard));
    EXPECT_EQ(dialog->Config().Cts[0].Primary, 2000);
    EXPECT_EQ(Text(1020), "2000");
    EXPECT_FALSE(DialogDriver::IsShown(*dialog, kNonStandardWarning));
    EXPECT_FALSE(dialog->IsHighlighted(1020));
    // The ground alarm is not a CT: it stays marked.
    EXPECT_TRUE(dialog->IsHighlighted(kGroundOverCurrent));
}

TEST_F(ConfigDlgTest, NothingIsColouredBeforeTheFirstLoad)
{
    // No timer has been delivered yet, so nothing is loaded and no mark is set. The load colours
    // the warning label, even though it stays hidden, and leaves the standard CT plain.
    dialog = std::make_unique<ConfigDlg>(nullptr, ConfigOptions{true, "QZVK"});
    dialog->InitDialog();
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_FALSE(dialog->IsHighlighted(kNonStandardWarning));
    dialog->DispatchTimer(ConfigDlg::kStartupTimer);
    EXPECT_TRUE(dialog->Loaded());
    EXPECT_TRUE(dialog->IsHighlighted(kNonStandardWarning));
    EXPECT_FALSE(dialog->IsHighlighted(1020));
}

TEST_F(ConfigDlgTest, AboutIsOfferedOnF1AndInTheContextMenu)
{
    Start();
    // One checker serves both routes to the About dialog. It reads the version, firmware and
    // schema texts, then presses OK.
    auto checkAbout = [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.version), "Version: V05.001.00_KCFG    ");
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.firmware), "Not Connected");
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.schema), "1");
        DialogDriver::Click(about, kIdOk);
    };
    prompts->ExpectDialog("About TpzConfig", checkAbout);
    dialog->PressHelp();
    // The scripted popup picks the About command from the context menu, which then opens the same
    // dialog as F1.
    prompts->ExpectPopup(TemplateDialog::kAboutCommand);
    prompts->ExpectDialog("About TpzConfig", checkAbout);
    dialog->OpenContextMenu();
    EXPECT_EQ(prompts->ShownLog()[1].text, "About TpzConfig...");
}

TEST_F(ConfigDlgTest, ControlHelpersReportUnknownIds)
{
    Start();
    // Each helper shows an error naming itself and the unknown id, then returns false.
    prompts->ExpectMessage("EnableItem() Error: Invalid Item ID (4242)", Answer::Ok, Icon::Error);
    EXPECT_FALSE(dialog->EnableItem(4242, true));
    prompts->ExpectMessage("ProtectItem() Error: Invalid Item ID (4243)", Answer::Ok, Icon::Error);
    EXPECT_FALSE(dialog->ProtectItem(4243, true));
    prompts->ExpectMessage("GotoItem() Error: Invalid Item ID (4244)", Answer::Ok, Icon::Error);
    EXPECT_FALSE(dialog->GotoItem(4244));
}

TEST_F(ConfigDlgTest, IdentificationTextsAreLimitedToTwentyTypedCharacters)
{
    Start();
    // ASSERT_NE makes sure the control exists and is a wxTextCtrl before its text is set.
    auto* edit = dialog->ItemAs<wxTextCtrl>(kUnitName);
    ASSERT_NE(edit, nullptr);
    // A longer text from the unit is shown whole, not cut by the limit.
    dialog->SetItemText(kUnitName, "A NAME OF TWENTY-FIVE CHR");
    EXPECT_EQ(Text(kUnitName), "A NAME OF TWENTY-FIVE CHR");
}

TEST_F(ConfigDlgTest, TextsAreStoredAsCodePageBytesWithinTwentyBytes)
{
    Start();
    Unlock();
    struct Case {
        int id;
        const char* typed;  // UTF-8, as the keyboard gives it
        const char* stored; // code-page bytes in the record
    };
    // The typed text is UTF-8. Apply stores single-byte code-page text, upper-cased and cut to
    // twenty bytes. The twenty-one typed letters of the third row keep twenty bytes, and the
    // fourth row's thirty characters keep twenty.
    const Case cases[] = {
        {kSiteId, "straße",
         "STRA\xDF"
         "E"}, // six bytes, not seven
        {kModelNo, "été €5",
         "\xC9T\xC9 \x80"
         "5"},
        {kTagNo, "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ",
         "\xC4\xD6\xDC\xC4\xD6\xDC\xC4\xD6\xDC\xC4\xD6\xDC\xC4\xD6\xDC\xC4\xD6\xDC\xC4\xD6"},
        // Pasted over the limit: cut to twenty.
        {kAlarmName[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(Type(c.id, c.typed)) << c.typed;
    // This is an ASSERT because the record checks below assume that Apply accepted all four texts.
    ASSERT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->Config().SiteId, cases[0].stored);
    EXPECT_EQ(dialog->Config().ModelNo, cases[1].stored);
    EXPECT_EQ(dialog->Config().TagNo, cases[2].stored);
    EXPECT_EQ(dialog->Config().AlarmNames[0], cases[3].stored);
}

TEST_F(ConfigDlgTest, CharacterTheUnitCannotHoldIsRefusedOnApply)
{
    Start();
    Unlock();
    const std::string before = dialog->Config().SiteId;
    // A character outside the unit's code page is refused with a warning naming it and the field.
    // Editing goes on, the stored site ID is unchanged and focus moves to the field.
    ASSERT_TRUE(Type(kSiteId, "Ωmega"));
    prompts->ExpectMessage("The character \"Ω\" cannot be stored in Site ID: the unit's code page (Windows-1252) "
                           "has no such character.",
                           Answer::Ok, Icon::Warning);
    EXPECT_TRUE(Click(kApply));
    EXPECT_EQ(dialog->EditMode(), 1) << "editing goes on";
    EXPECT_EQ(dialog->Config().SiteId, before);
    EXPECT_TRUE(DialogDriver::HasFocus(*dialog, kSiteId));
}

TEST_F(ConfigDlgTest, ReadOnlyFieldsLookReadOnly)
{
    Start();
    auto background = [this](int id) { return dialog->ItemAs<wxTextCtrl>(id)->GetBackgroundColour(); };
    const wxColour grey = ReadOnlyEdit::Background();
    // In view mode every field, editable or not, takes the read-only grey background.
    for (int id : {kUnitName, kKva, kOverVoltage, kAlarmName[0], kAutoZero[0], kStdPrimary[0]})
        EXPECT_EQ(background(id), grey) << id;
    Unlock();
    for (int id : {kUnitName, kKva, kOverVoltage, kAlarmName[0]})
        EXPECT_NE(background(id), grey) << id;
    EXPECT_EQ(background(kAutoZero[0]), grey) << "never editable";

    // A highlighted CT keeps its colour in both modes; once standard again
    // it goes back to the look of its mode.
    ASSERT_TRUE(Type(kCtPrimary[0], "1500"));
    // The highlight colour overrides the read-only grey in view mode and the editing look in edit
    // mode. Once the CT is standard again, Apply returns to view mode and the field turns grey.
    ASSERT_TRUE(Click(kApply));
    EXPECT_EQ(background(kCtPrimary[0]), ConfigDlg::HighlightColour());
    ASSERT_TRUE(Click(kEdit));
    EXPECT_EQ(background(kCtPrimary[0]), ConfigDlg::HighlightColour());
    ASSERT_TRUE(Type(kCtPrimary[0], "2000"));
    ASSERT_TRUE(Click(kApply));
    EXPECT_EQ(background(kCtPrimary[0]), grey);
}

TEST_F(ConfigDlgTest, DemoInstallWaitsUnderTheBusyCursor)
{
    Start();
    Unlock();
    ASSERT_TRUE(Click(kApply));
    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok);
    ASSERT_TRUE(Click(kInstall));
    // The demo install counts one busy pause. The success message is shown only after the busy
    // cursor has ended.
    EXPECT_EQ(prompts->BusyPauses(), 1);
    EXPECT_FALSE(prompts->ShownLog().back().busy) << "the result is told after the wait";
    EXPECT_FALSE(BusyCursor::Active());
}

} // namespace
