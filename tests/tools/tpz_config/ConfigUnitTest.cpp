// TpzConfig end to end against the simulated KTPZ unit on a pseudo-terminal:
// connect, attach, read, edit, Apply, Install and Set Time.
#include "ConfigDlgFixture.h"

#include "Buffer.h"
#include "BusyCursor.h"
#include "CaseName.h"
#include "ComPortTable.h"
#include "CtRules.h"
#include "KtpzIdentity.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "TpzSamples.h"
#include "TpzUser.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <wx/choice.h>
#include <wx/textctrl.h>

using namespace tpz_config;
using namespace ConfigIds;
using program_common::TargetInfo;
using Prompt::Answer;
using Prompt::Icon;

namespace {

// The shared sample as a site would have it: a 300 kVA unit at 480 V whose CT
// entries and thresholds pass the dialog's rules.
TpzUnitConfig UnitRecord()
{
    // The sample supplies every word the dialog never shows; only the shown ones are set here.
    TpzUnitConfig c = SampleTpzUnitConfig();
    c.UnitName = "SITE 4 PDU";
    c.KvaRating = 300;
    c.NominalVolts = 480;
    c.NominalCurrent = 360;
    for (int i = 0; i < 4; ++i)
        c.Cts[i] = {1000, 1, 7, 8, 9, true, 3.6f};
    c.Cts[4] = {100, 1, 0, 0, 0, false, 0.25f};
    // The 3 is shown as "0.3" Hz of frequency deviation.
    const uint16_t thresholds[] = {10, 10, 110, 120, 15, 3, 8, 30};
    std::copy(std::begin(thresholds), std::end(thresholds), c.Thresholds);
    return c;
}

// The record as the unit sends it.
std::vector<uint8_t> RecordBytes(const TpzUnitConfig& config)
{
    // Serializes the way the unit sends it, so tests can compare records byte for byte.
    Buffer buffer(1024);
    EXPECT_TRUE(PutTpzUnitConfig(buffer, config));
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.WriteOffset());
}

class ConfigUnitTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        ConfigDlgFixture::SetUp();
        // A skipped test has no unit to set up.
        if (IsSkipped())
            return;
        unit.SetConfig(UnitRecord());
        PortSettings ports;
        ports.address = 7;
        // AttachReadsTheUnitAndShowsIt expects these to be shown as MODBUS, 19200 and EVEN.
        ports.ports[1] = {2, 19200, 2, 0};
        unit.SetPortSettings(ports);
        // The unit stays silent 50 ms after a restart.
        unit.SetRestartSilenceMs(50);
    }

    void StartUnit() { ProgramWindowFixture::StartUnit(unit); }

    // Runs the start-up against the unit, answering the connect dialog.
    void Connect()
    {
        // ExpectConnect queues the answer to the connect dialog before Start opens it.
        ExpectConnect();
        Start(false);
    }

    SimKtpz unit;
};

TEST_F(ConfigUnitTest, AttachReadsTheUnitAndShowsIt)
{
    StartUnit();
    Connect();
    EXPECT_TRUE(dialog->Engine().Link().IsOpen());
    EXPECT_EQ(dialog->EditMode(), 0);
    EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kEdit));
    EXPECT_EQ(Text(kUnitName), "SITE 4 PDU");
    EXPECT_EQ(Text(kAddress), "7");
    EXPECT_EQ(Text(kProtocolShadow), "MODBUS");
    EXPECT_EQ(Text(kBaudShadow), "19200");
    EXPECT_EQ(Text(kParityShadow), "EVEN");
    EXPECT_EQ(Text(kFrequencyDeviation), "0.3");
    EXPECT_EQ(Text(kAutoZero[0]), "3.6"); // 360.8 A from 300 kVA at 480 V
    EXPECT_EQ(Text(kStatus), "KTPZ Firmware Version: KTPZ V05.001 B35");
    EXPECT_TRUE(TargetInfo::Current().connected);
    EXPECT_EQ(TargetInfo::Current().schema, 5);
    // The order at attach: schema, firmware identity, a ping, port settings, the record, then the
    // firmware again.
    const std::vector<int> expected = {TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware,    TpzUser::kGetRunState,
                                       TpzUser::kReadPortSettings, TpzUser::kReadUnitConfig, TpzUser::kGetFirmware};
    EXPECT_EQ(unit.LoggedCommands(), expected);

    // The About box repeats the firmware version and the schema read at attach.
    prompts->ExpectDialog("About TpzConfig", [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, 1184), "Firmware Ver: KTPZ V05.001 B35");
        EXPECT_EQ(DialogDriver::Text(about, 1186), "5");
        about.EndDialog(wxID_OK);
    });
    dialog->PressHelp();
}

// The exit path a termination signal runs, in view and in edit mode: no
// question, the port closed.
TEST_F(ConfigUnitTest, ShutDownClosesThePortWithoutAsking)
{
    StartUnit();
    // One unit serves both passes; the dialog is reset at the end so the next Connect builds a new
    // one.
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "viewing");
        Connect();
        ASSERT_TRUE(dialog->Engine().Link().IsOpen());
        if (editing) {
            ASSERT_NO_FATAL_FAILURE(Unlock());
        }
        // ShutDown closes the port but does not end the dialog, and VerifyDone checks that no
        // prompt was left waiting.
        dialog->ShutDown();
        EXPECT_FALSE(dialog->Engine().Link().IsOpen());
        EXPECT_FALSE(dialog->Ended());
        prompts->VerifyDone();
        dialog.reset();
    }
}

TEST_F(ConfigUnitTest, OlderUnitsAreKnownByTheirBuild)
{
    // A schema 4 unit reports only a name and build, so status and About show "Build 34".
    unit.SetSchemaVersion(4);
    unit.SetFirmwareInfo("KTPZ-MAIN", 34, 3);
    StartUnit();
    Connect();
    EXPECT_EQ(Text(kStatus), "KTPZ Firmware Build: 34");
    EXPECT_EQ(TargetInfo::Current().build, 34);
    prompts->ExpectDialog("About TpzConfig", [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, 1184), "Firmware Ver: Build 34");
        EXPECT_EQ(DialogDriver::Text(about, 1186), "4");
        about.EndDialog(wxID_OK);
    });
    dialog->PressHelp();
}

// A unit of another kind is refused with its own words; the port is closed.
class WrongUnitTest : public ConfigUnitTest, public ::testing::WithParamInterface<KtpzIdentity> {};

TEST_P(WrongUnitTest, IsRefused)
{
    const KtpzIdentity& w = GetParam();
    PresentAs(unit, w);
    StartUnit();
    ExpectConnect();
    prompts->ExpectMessage(w.message, Answer::Ok, Icon::Error);
    Start(false);
    EXPECT_FALSE(dialog->Engine().Link().IsOpen());
    EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, kEdit));
    // After the refusal neither Edit nor Exit stays enabled.
    EXPECT_FALSE(DialogDriver::IsEnabled(*dialog, kExit));
}

INSTANTIATE_TEST_SUITE_P(Identities, WrongUnitTest, ::testing::ValuesIn(kForeignUnits), CaseName());

TEST_F(ConfigUnitTest, IdentityRequestFailingBelowSchemaFiveIsRefusedAtOnce)
{
    unit.SetSchemaVersion(4);
    StartUnit();
    // Below schema 5 a refused identity request leaves the type unknown, shown as "?", and the
    // unit is refused.
    unit.InjectFaults(TpzUser::kGetFirmware, {.refuse = 1});
    ExpectConnect();
    prompts->ExpectMessage("The attached device has an unknown hardware type: ?\n\nThis tool only works with "
                           "KTPZ\n\nThe unit refused the request.",
                           Answer::Ok, Icon::Error);
    Start(false);
    EXPECT_FALSE(dialog->Engine().Link().IsOpen());
}

TEST_F(ConfigUnitTest, SchemaArrivingAtTheEleventhRequestIsEnough)
{
    StartUnit();
    // Ten refusals, then the eleventh request is answered; each refusal costs one 100 ms pause,
    // counted below.
    unit.InjectFaults(TpzUser::kGetSchemaVersion, {.refuse = 10});
    Connect();
    EXPECT_TRUE(dialog->Engine().Link().IsOpen());
    EXPECT_EQ(Text(kUnitName), "SITE 4 PDU");
    EXPECT_EQ(std::count(prompts->Pauses().begin(), prompts->Pauses().end(), 100), 10);
}

TEST_F(ConfigUnitTest, FailedConfigurationReadIsToldForEveryKindOfUnit)
{
    struct Case {
        uint16_t schema;
        uint16_t build;
        bool retryOffered;
    };
    // Only schema 4 at build 35 offers Retry and then reads the record again; the other cases warn
    // and show empty fields.
    const Case cases[] = {{4, 34, false}, {4, 35, true}, {5, 0, false}, {5, 35, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("schema " + std::to_string(c.schema) + " build " + std::to_string(c.build));
        // Stopping before the changes lets each case start a freshly configured unit.
        unit.Stop();
        unit.SetSchemaVersion(c.schema);
        unit.SetFirmwareInfo("KTPZ-MAIN", c.build, 3);
        StartUnit();
        unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = 1});
        ExpectConnect();
        if (c.retryOffered)
            prompts->ExpectMessage(
                "Failed to extract configuration from attached unit.\n\nThe unit refused the request.", Answer::Retry);
        else
            prompts->ExpectMessagePrefix("Failed to extract configuration from attached unit.", Answer::Ok,
                                         Icon::Warning);
        Start(false);
        EXPECT_EQ(Text(kUnitName), c.retryOffered ? "SITE 4 PDU" : "");
        EXPECT_EQ(dialog->EditMode(), 0);
        // Dropping the dialog lets the next case build a new one through Start.
        dialog.reset();
    }
}

TEST_F(ConfigUnitTest, CancelAfterAFailedReadGoesBackToTheConnectDialog)
{
    unit.SetSchemaVersion(4);
    unit.SetFirmwareInfo("KTPZ-MAIN", 35, 3);
    StartUnit();
    unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = 1});
    ExpectConnect();
    // Cancel goes back to the connect dialog. The fault was used up, so the second Connect reads
    // the record.
    prompts->ExpectMessage("Failed to extract configuration from attached unit.\n\nThe unit refused the request.",
                           Answer::Cancel);
    Connect();
    EXPECT_EQ(Text(kUnitName), "SITE 4 PDU");
}

TEST_F(ConfigUnitTest, BlankRecordIsInstalledOnlyWhenTheUserSaysSo)
{
    unit.SetSchemaVersion(4);
    unit.SetFirmwareInfo("KTPZ-MAIN", 34, 3);
    StartUnit();
    unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = 1});
    ExpectConnect();
    prompts->ExpectMessagePrefix("Failed to extract configuration from attached unit.", Answer::Ok);
    Start(false);
    // Kind, volts and every CT ratio are typed so Apply accepts the blank record.
    Unlock();
    ASSERT_TRUE(Type(kUnitName, "NEW"));
    ASSERT_TRUE(Type(kKva, "100"));
    ASSERT_TRUE(Type(kVolts, "208"));
    for (int id : kCtPrimary)
        ASSERT_TRUE(Type(id, "100"));
    for (int id : kCtSecondary)
        ASSERT_TRUE(Type(id, "1"));
    ASSERT_TRUE(Click(kApply));
    ASSERT_TRUE(dialog->Applied());
    // Clearing the log lets the next check prove that answering No sent nothing.
    unit.ClearLog();
    const std::string question = "The configuration shown was not read from the unit.\n\nInstall it anyway and replace "
                                 "the unit's configuration?";
    prompts->ExpectMessage(question, Answer::No, Icon::Warning);
    EXPECT_TRUE(Click(kInstall));
    EXPECT_TRUE(unit.LoggedCommands().empty());
    prompts->ExpectMessage(question, Answer::Yes);
    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok);
    EXPECT_TRUE(Click(kInstall));
    EXPECT_EQ(unit.Committed().UnitName, "NEW");
}

TEST_F(ConfigUnitTest, EditApplyAndInstallWriteCommitAndRestartInOrder)
{
    StartUnit();
    Connect();
    Unlock();
    ASSERT_TRUE(Type(kUnitName, "site 4 main"));
    ASSERT_TRUE(Type(kOverVoltage, "12"));
    ASSERT_TRUE(Click(kApply));
    // Apply changes only the record in memory.
    EXPECT_EQ(unit.Committed().UnitName, "SITE 4 PDU");
    unit.ClearLog();

    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok, Icon::None);
    EXPECT_TRUE(Click(kInstall));
    const std::vector<int> expected = {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig, TpzUser::kRestart};
    EXPECT_EQ(unit.LoggedCommands(), expected);
    EXPECT_EQ(unit.CommitCount(), 1);
    EXPECT_EQ(unit.RestartCount(), 1);
    TpzUnitConfig committed = unit.Committed();
    // The name typed in lower case is committed in upper case.
    EXPECT_EQ(committed.UnitName, "SITE 4 MAIN");
    EXPECT_EQ(committed.Thresholds[0], 12);
    // What the dialog does not show travels back unchanged.
    EXPECT_EQ(committed.Cts[0].Word2, 7);
    EXPECT_TRUE(committed.Cts[0].Flag);
    EXPECT_FLOAT_EQ(committed.Values[6], SampleTpzUnitConfig().Values[6]);
    // 360 stays, because it is already the rule's current for 300 kVA at 480 V.
    EXPECT_EQ(committed.NominalCurrent, 360);
    EXPECT_EQ(dialog->Engine().Link().Timeout(), GzpLink::kDefaultTimeoutMs);
    // The last pause, 1000 ms, is the wait for the restart.
    EXPECT_EQ(prompts->Pauses().back(), 1000);
}

TEST_F(ConfigUnitTest, InstallThatFailsClaimsNothing)
{
    struct Case {
        int command;
        SimUnit::Faults faults;
        const char* message;
        std::vector<int> sent;
    };
    // Each case has the failing command, its fault, the expected error and the commands the unit
    // must have received before the install stopped.
    const Case cases[] = {
        {TpzUser::kWriteUnitConfig,
         {.refuse = 1},
         "Failed to write the configuration\n\nThe unit refused the request.",
         {TpzUser::kWriteUnitConfig}},
        {TpzUser::kCommitConfig,
         {.refuse = 1},
         "Failed to commit the configuration\n\nThe unit refused the request.",
         {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig}},
        // The unit stops answering in the middle of the install.
        {TpzUser::kCommitConfig,
         {.noAnswer = 1},
         "Failed to commit the configuration\n\nThe unit did not answer in time.",
         {TpzUser::kWriteUnitConfig, TpzUser::kCommitConfig}},
    };
    StartUnit();
    Connect();
    Unlock();
    ASSERT_TRUE(Click(kApply));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The unanswered commit fails after a short wait. A refusal keeps
        // the full wait: on a loaded machine it may come later than the
        // short one, and would then be told as a silence.
        LinkTimeouts timeouts;
        if (c.faults.noAnswer > 0)
            timeouts.commitMs = ShortWaits::kWaitMs;
        dialog->Engine().Link().SetTimeouts(timeouts);
        unit.ClearLog();
        unit.InjectFaults(c.command, c.faults);
        // A failed install must add no pause, because no restart is waited for.
        size_t pauses = prompts->Pauses().size();
        prompts->ExpectMessage(c.message, Answer::Ok, Icon::Error);
        EXPECT_TRUE(Click(kInstall));
        // Waits until the unit has logged as many commands as expected before comparing them.
        unit.AwaitLogged(c.sent.size());
        EXPECT_EQ(unit.LoggedCommands(), c.sent);
        EXPECT_EQ(unit.RestartCount(), 0);
        EXPECT_EQ(prompts->Pauses().size(), pauses);
        // The link is back at its default timeout after each failure.
        EXPECT_EQ(dialog->Engine().Link().Timeout(), GzpLink::kDefaultTimeoutMs);
        // Install stays offered after a failure.
        EXPECT_TRUE(DialogDriver::IsEnabled(*dialog, kInstall));
    }
    // No attempt may report success.
    for (const auto& text : prompts->Messages())
        EXPECT_NE(text, "Successfully installed the configuration");
}

TEST_F(ConfigUnitTest, SetTimeTriesThreeTimes)
{
    StartUnit();
    Connect();
    prompts->ExpectMessage("Do you want to set the KTPZ's clock using the PC clock?", Answer::No);
    EXPECT_TRUE(Click(kSetTime));

    // Two refusals then an answer: the third try succeeds.
    unit.InjectFaults(TpzUser::kSetClock, {.refuse = 2});
    // Starting the unit clock at 1000 means a later reading above 1000000000 can only come from
    // the PC clock.
    unit.SetUnitClock(1000);
    prompts->ExpectMessage("Do you want to set the KTPZ's clock using the PC clock?", Answer::Yes);
    prompts->ExpectMessagePrefix("Successfully set KTPZ clock time to ", Answer::Ok, Icon::Information);
    EXPECT_TRUE(Click(kSetTime));
    std::time_t sent = std::time_t(unit.UnitClock());
    EXPECT_GT(sent, std::time_t(1000000000));
    char text[64] = {};
    ctime_r(&sent, text);
    std::string shown = prompts->Messages().back();
    // The clock runs on between the set and this read; compare the minute.
    EXPECT_EQ(shown.substr(0, shown.size() - 9),
              ("Successfully set KTPZ clock time to " + std::string(text)).substr(0, shown.size() - 9));

    // Three refusals use up all three tries, so the user is told of the failure.
    unit.InjectFaults(TpzUser::kSetClock, {.refuse = 3});
    prompts->ExpectMessage("Do you want to set the KTPZ's clock using the PC clock?", Answer::Yes);
    prompts->ExpectMessage("Failed to set clock on the KTPZ\n\nThe unit refused the request.", Answer::Ok, Icon::Error);
    EXPECT_TRUE(Click(kSetTime));
}

TEST_F(ConfigUnitTest, PortThatCannotBeOpenedOffersRetry)
{
    StartUnit();
    prompts->ExpectDialog("Connect to KTPZ", [this](TemplateDialog& connect) {
        PickComPort(connect);
        // The unit goes away between the choice and the opening.
        unit.Stop();
    });
    // The reason names the unit's vanished device.
    prompts->ExpectMessagePrefix("Could not open COM5\n\nCOM5 (", Answer::Retry);
    prompts->ExpectDialog("Connect to KTPZ", [](TemplateDialog& connect) {
        // The stopped unit's device is gone, so the list offers no port.
        EXPECT_EQ(connect.ItemAs<wxChoice>(kConnectIds.portList)->GetCount(), 0u);
        connect.PressEscape();
    });
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    Start(false);
    EXPECT_TRUE(dialog->Ended());
    // Yes to the exit question ends the dialog with Cancel.
    EXPECT_EQ(dialog->Result(), wxID_CANCEL);
}

TEST_F(ConfigUnitTest, UnitThatNeverAnswersThePingSendsTheUserBack)
{
    StartUnit();
    // Five refused pings, each after a 200 ms pause, send the user back to the connect dialog; the
    // next Connect attaches because the faults are used up.
    unit.InjectFaults(TpzUser::kGetRunState, {.refuse = 5});
    ExpectConnect();
    prompts->ExpectMessage("Could not communicate with the KTPZ\n\nThe unit refused the request.", Answer::Ok,
                           Icon::None);
    Connect();
    EXPECT_EQ(std::count(prompts->Pauses().begin(), prompts->Pauses().end(), 200), 5);
    EXPECT_EQ(Text(kUnitName), "SITE 4 PDU");
}

TEST_F(ConfigUnitTest, TextsAboveAsciiComeBackFromInstallByteForByte)
{
    TpzUnitConfig record = UnitRecord();
    record.ModelNo = "MOD\xC8LE \xC9";                // MODÈLE É
    record.SerialNo = "\x80\x81\x8D\x8F\x90\x9D\xFF"; // the euro sign and the five unassigned bytes
    record.SiteId = "stra\xDF"
                    "e 4"; // lower case as the unit holds it
    record.AlarmNames[2] = "\xC4"
                           "T \xB5"
                           "A";
    // Auto-zero currents as Apply computes them, so only the edited field differs.
    float autoZero[CtRules::kCtCount] = {};
    // Apply recomputes the auto-zero currents from kVA and volts. Setting them the same way here
    // keeps the committed bytes different only in the edited threshold.
    CtRules::AutoZeroCurrents(CtRules::NominalCurrent(record.KvaRating, record.NominalVolts), autoZero);
    for (int i = 0; i < CtRules::kCtCount; ++i)
        record.Cts[i].AutoZero = autoZero[i];
    unit.SetConfig(record);
    StartUnit();
    Connect();
    EXPECT_EQ(Text(kModelNo), record.ModelNo);
    // The control holds the text decoded, while Text returns the record's original bytes.
    EXPECT_EQ(dialog->ItemAs<wxTextCtrl>(kModelNo)->GetValue(), wxString::FromUTF8("MODÈLE É"));
    EXPECT_EQ(Text(kSerialNo), record.SerialNo);
    EXPECT_EQ(Text(kSiteId), record.SiteId);
    EXPECT_EQ(Text(kAlarmName[2]), record.AlarmNames[2]);

    Unlock();
    ASSERT_TRUE(Type(kOverVoltage, "12"));
    ASSERT_TRUE(Click(kApply));
    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok);
    ASSERT_TRUE(Click(kInstall));
    TpzUnitConfig expected = record;
    expected.Thresholds[TpzUnitConfig::kOverVoltage] = 12;
    std::vector<uint8_t> got = RecordBytes(unit.Committed()), want = RecordBytes(expected);
    ASSERT_EQ(got.size(), want.size());
    // Comparing byte by byte names the first index where the encoding changed.
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(int(got[i]), int(want[i])) << "byte " << i;
}

TEST_F(ConfigUnitTest, InstallWaitsUnderTheBusyCursorAndTellsTheResultAfter)
{
    StartUnit();
    Connect();
    Unlock();
    ASSERT_TRUE(Click(kApply));
    unit.InjectFaults(TpzUser::kCommitConfig, {.refuse = 1});
    prompts->ExpectMessage("Failed to commit the configuration\n\nThe unit refused the request.", Answer::Ok,
                           Icon::Error);
    ASSERT_TRUE(Click(kInstall));
    // The failure message is shown after the busy cursor is gone.
    EXPECT_FALSE(prompts->ShownLog().back().busy);

    int before = prompts->BusyPauses();
    prompts->ExpectMessage("Successfully installed the configuration", Answer::Ok);
    ASSERT_TRUE(Click(kInstall));
    // A successful install adds one busy pause, for the restart, and its message also comes after
    // the cursor is released.
    EXPECT_EQ(prompts->BusyPauses(), before + 1) << "the pause for the restart";
    EXPECT_FALSE(prompts->ShownLog().back().busy);
    EXPECT_FALSE(BusyCursor::Active());
}

} // namespace
