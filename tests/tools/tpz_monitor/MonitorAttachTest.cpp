// TpzMonitor's start-up against the simulated KTPZ unit: the connect
// dialog, the attach steps with their messages, and leaving before a unit
// was attached.
#include "MonitorDlgFixture.h"

#include "CaseName.h"
#include "KtpzIdentity.h"
#include "MonitorIds.h"
#include "TpzUser.h"
#include "WindowCheck.h"

using namespace tpz_monitor;
using namespace MonitorIds;
using program_common::TargetInfo;
using Prompt::Answer;
using Prompt::Icon;

namespace {

class MonitorAttach : public MonitorDlgFixture {};

TEST_F(MonitorAttach, KtpzOfSchemaFiveIsAttachedAndPolled)
{
    StartUnit();
    Attach();
    EXPECT_TRUE(TargetInfo::Current().connected);
    EXPECT_EQ(TargetInfo::Current().schema, 5);
    EXPECT_EQ(Text(kStatusLine), "KTPZ Firmware Version: KTPZ V05.001 B35");
    EXPECT_EQ(Text(1087), "DOOR 1:");
    EXPECT_EQ(Text(1091), "DOOR 5:");
    EXPECT_EQ(dialog->GetTitle(), "KTPZ MONITOR TOOL [Version: V05.001.00_KMON    ]");
    EXPECT_TRUE(Until([this] { return !Text(1001).empty() && !Text(1079).empty() && !Text(1047).empty(); }));

    prompts->ExpectDialog("About TpzMonitor", [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.firmware), "Firmware Ver: KTPZ V05.001 B35");
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.schema), "5");
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.version), "Version: V05.001.00_KMON    ");
        about.EndDialog(wxID_OK);
    });
    dialog->PressHelp();
}

// A customer alarm name as long as TpzConfig lets it be (twenty
// characters), of the widest letters, reads from its start in its box and
// ends in an ellipsis where the box is too narrow; a short one shows whole.
TEST_F(MonitorAttach, LongCustomerAlarmNamesReadFromTheirStart)
{
    TpzUnitConfig config = SampleTpzUnitConfig();
    config.AlarmNames[0] = "WWWWWWWWWWWWWWWWWWWW";
    unit.SetConfig(config);
    StartUnit();
    Attach();
    dialog->Show();
    // The captions are laid out once the shown window is mapped.
    Until([this] {
        return WindowCheck::CaptionShown(*dialog, 1087) == "ends in an ellipsis"
            && WindowCheck::CaptionShown(*dialog, 1088) == "whole";
    });
    EXPECT_EQ(Text(1087), "WWWWWWWWWWWWWWWWWWWW:");
    EXPECT_EQ(WindowCheck::CaptionShown(*dialog, 1087), "ends in an ellipsis");
    EXPECT_EQ(WindowCheck::CaptionShown(*dialog, 1088), "whole");
    dialog->Hide();
}

TEST_F(MonitorAttach, AboutBeforeAnyUnitSaysNotConnected)
{
    TargetInfo::Current().schema = 7;
    dialog = std::make_unique<TpzMonitorDlg>(nullptr, false);
    dialog->InitDialog(); // the start-up message stays queued and dies with the window
    prompts->ExpectDialog("About TpzMonitor", [](TemplateDialog& about) {
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.firmware), "Not Connected");
        EXPECT_EQ(DialogDriver::Text(about, kAboutItems.schema), "1");
        about.EndDialog(wxID_OK);
    });
    dialog->PressHelp();
    EXPECT_EQ(Text(kStatusLine), "KTPZ Firmware Version: ");
}

// How the configuration read goes by schema and build: a unit that may not
// hand out its record is accepted without it, a newer one asks to retry.
struct ConfigCase {
    const char* name;
    uint16_t schema;
    uint16_t build;
    int refusals; // configuration reads refused
    bool asked;   // the Retry/Cancel box comes (answered Retry)
    const char* firstCaption;
    const char* status;
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigReadTest : public MonitorDlgFixture, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigReadTest, Attaches)
{
    const ConfigCase& c = GetParam();
    unit.SetSchemaVersion(c.schema);
    unit.SetFirmwareInfo("KTPZ-MAIN", c.build, 3);
    StartUnit();
    unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = c.refusals});
    ExpectConnect();
    if (c.asked)
        prompts->ExpectMessage("Failed to extract configuration from attached unit.\n\nThe unit refused the request.",
                               Answer::Retry, Icon::None, Prompt::Buttons::RetryCancel);
    Start();
    ASSERT_TRUE(dialog->Attached());
    EXPECT_EQ(Text(1087), c.firstCaption);
    EXPECT_EQ(Text(kStatusLine), c.status);
}

const ConfigCase kConfigCases[] = {
    {"Build34RefusedIsAccepted", 4, 34, 2, false, "CUSTOMER #1:", "KTPZ Firmware Build: 34"},
    {"Build35RefusedAsksRetry", 4, 35, 1, true, "DOOR 1:", "KTPZ Firmware Build: 35"},
    {"Build35Read", 4, 35, 0, false, "DOOR 1:", "KTPZ Firmware Build: 35"},
    {"SchemaFiveRefusedIsAccepted", 5, 35, 2, false, "CUSTOMER #1:", "KTPZ Firmware Version: KTPZ V05.001 B35"},
};
INSTANTIATE_TEST_SUITE_P(Paths, ConfigReadTest, ::testing::ValuesIn(kConfigCases), CaseName());

TEST_F(MonitorAttach, ConfigurationRetryCancelledEndsTheProgram)
{
    unit.SetSchemaVersion(4);
    unit.SetFirmwareInfo("KTPZ-MAIN", 35, 3);
    StartUnit();
    unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = 5});
    ExpectConnect();
    prompts->ExpectMessage("Failed to extract configuration from attached unit.\n\nThe unit refused the request.",
                           Answer::Cancel);
    Start();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->Attached());
    EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
    EXPECT_FALSE(dialog->WorkerRunning());
}

// A unit of another kind is refused with its own words, the port closed
// and the connect dialog shown again.
class WrongUnitTest : public MonitorDlgFixture, public ::testing::WithParamInterface<KtpzIdentity> {};

TEST_P(WrongUnitTest, IsRefusedAndTheConnectDialogComesBack)
{
    const KtpzIdentity& w = GetParam();
    PresentAs(unit, w);
    StartUnit();
    unit.InjectFaults(TpzUser::kGetFirmware, {.refuse = w.identityRefusals});
    ExpectConnect();
    prompts->ExpectMessage(w.message, Answer::Ok, Icon::Error);
    ExpectGivingUp();
    Start();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_FALSE(dialog->Attached());
}

INSTANTIATE_TEST_SUITE_P(Identities, WrongUnitTest, ::testing::ValuesIn(kForeignUnits), CaseName());

// A KTPZ whose identity requests are refused is not taken for one.
const KtpzIdentity kUnansweredIdentities[] = {
    {"VersionTextRefused", 5, "KTPZ V05", 0, "Could not attach to an KTPZ unit\n\nThe unit refused the request.", 10},
    {"FirmwareInfoRefused", 4, "KTPZ", 3,
     "The attached device has an unknown hardware type: ?\n\nThis tool only works with KTPZ\n\nThe unit refused the "
     "request.",
     1},
};
INSTANTIATE_TEST_SUITE_P(Unanswered, WrongUnitTest, ::testing::ValuesIn(kUnansweredIdentities), CaseName());

TEST_F(MonitorAttach, SchemaArrivingAtTheEleventhRequestStillAttaches)
{
    StartUnit();
    unit.InjectFaults(TpzUser::kGetSchemaVersion, {.refuse = 10});
    Attach();
}

// After the identity check, a unit that stops answering ends the program.
struct LateFailure {
    const char* name;
    int command;
    int refusals;
    const char* message;
};

void PrintTo(const LateFailure& f, std::ostream* os) { *os << f.name; }

class LateFailureTest : public MonitorDlgFixture, public ::testing::WithParamInterface<LateFailure> {};

TEST_P(LateFailureTest, EndsTheProgramWithThePortClosed)
{
    const LateFailure& f = GetParam();
    StartUnit();
    prompts->ExpectDialog("Connect to TPZ", [this, f](TemplateDialog& connect) {
        PickComPort(connect);
        // The connect dialog's ping has been answered; what follows is refused.
        unit.InjectFaults(f.command, {.refuse = f.refusals});
    });
    prompts->ExpectMessage(f.message, Answer::Ok, Icon::None);
    Start();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
    EXPECT_FALSE(dialog->WorkerRunning());
}

const LateFailure kLateFailures[] = {
    {"RunStateRefused", TpzUser::kGetRunState, 5,
     "Could not communicate with the KTPZ\n\nThe unit refused the request."},
    {"PortSettingsRefused", TpzUser::kReadPortSettings, 1,
     "Failed to read port configuration of attached unit\n\nThe unit refused the request."},
};
INSTANTIATE_TEST_SUITE_P(Steps, LateFailureTest, ::testing::ValuesIn(kLateFailures), CaseName());

TEST_F(MonitorAttach, SilentPortIsClosedAndCanBeChosenAgain)
{
    StartUnit();
    unit.SetSilentFor(60000);
    prompts->ExpectDialog("Connect to TPZ", [this](TemplateDialog& connect) {
        PickComPort(connect);
        EXPECT_FALSE(connect.Ended());
        EXPECT_FALSE(dialog->Engine().Core().Link().IsOpen());
        EXPECT_FALSE(TargetInfo::Current().connected);
        unit.SetSilentFor(0);
        PickComPort(connect);
        EXPECT_TRUE(connect.Ended());
    });
    prompts->ExpectMessage(
        "Could not communicate to TPZ on selected COM port.\n\nVerify that TPZ is powered and cable is properly "
        "connected.",
        Answer::Ok, Icon::Error);
    Start();
    EXPECT_TRUE(dialog->Attached());
    EXPECT_EQ(unit.LoggedCommands().front(), TpzUser::kGetRunState);
}

TEST_F(MonitorAttach, ConnectWithoutAPortAsksForOne)
{
    prompts->ExpectDialog("Connect to TPZ", [](TemplateDialog& connect) {
        DialogDriver::Click(connect, kIdOk);
        connect.EndDialog(wxID_CANCEL);
    });
    prompts->ExpectMessage("You must select a COM port", Answer::Ok, Icon::Error);
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::Yes);
    Start();
    EXPECT_TRUE(dialog->Ended());
}

TEST_F(MonitorAttach, LeavingBeforeAnyUnitStopsTheWaitingWorker)
{
    prompts->ExpectDialog("Connect to TPZ", [](TemplateDialog& connect) { connect.EndDialog(wxID_CANCEL); });
    prompts->ExpectMessage("Are you sure you want to exit?", Answer::No);
    ExpectGivingUp();
    Start();
    EXPECT_TRUE(dialog->Ended());
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_EQ(prompts->Pending(), 0u);
}

} // namespace
