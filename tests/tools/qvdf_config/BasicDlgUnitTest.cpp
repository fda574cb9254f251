// The main dialog end to end against the simulated QVDF unit: connecting,
// extracting with its findings, editing and installing, and offline work.
#include "BasicDlgFixture.h"

#include "ShortWaits.h"
#include "SimQvdfFixture.h"

#include <filesystem>
#include <unistd.h>

using namespace qvdf_config;
using namespace BasicDlgIds;
using program_common::TargetInfo;

namespace {

using Answer = Prompt::Answer;
using Icon = Prompt::Icon;

// The simulated unit is set up once per test and reused by every case in it; cases reconfigure it
// as needed.
class BasicDlgUnitTest : public BasicDlgFixture {
protected:
    void SetUp() override
    {
        BasicDlgFixture::SetUp();
        // When the base fixture skipped the test, the simulated unit is never started.
        if (IsSkipped())
            return;
        StartUnit(sim);
        sim.SetFirmwareVersion("QVDF V05.001 SIM");
        // Each test therefore starts against a unit that reports this firmware string and holds
        // the Sample configuration.
        sim.LoadConfig(Sample());
    }

    // ASSERT inside a helper returns only from the helper, so callers wrap Connect in
    // ASSERT_NO_FATAL_FAILURE.
    void Connect()
    {
        Build();
        ExpectConnect();
        dialog->OnConnect();
        ASSERT_TRUE(dialog->Connected());
    }

    SimQvdf sim;
};

// The exit path a termination signal runs: no question, an open edit
// cancelled, the port closed and the flags cleared.
TEST_F(BasicDlgUnitTest, ShutDownCancelsTheEditAndClosesThePortWithoutAsking)
{
    // Shutting down does not end the dialog and shows no prompt, since none is queued.
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(Click(kEditUnit));
    ASSERT_EQ(dialog->EditModeNow(), BasicDlg::kUnitEdit);
    dialog->ShutDown();
    EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kNoEdit);
    EXPECT_FALSE(dialog->Engine().Link().IsOpen());
    EXPECT_FALSE(dialog->Connected());
    EXPECT_FALSE(TargetInfo::Current().connected);
    EXPECT_FALSE(dialog->Ended());
}

// Schema 5 shows the firmware version string in the status line, and schema 4 with hardware 1
// shows the build number 27.
TEST_F(BasicDlgUnitTest, ConnectAdoptsTheUnitsConfiguration)
{
    struct Case {
        uint16_t schema;
        uint16_t hardware;
        const char* status;
        const char* about;
    };
    const Case cases[] = {
        {5, 0, "QVDF Firmware Version: QVDF V05.001 SIM", "Firmware Ver: QVDF V05.001 SIM"},
        {4, 1, "QVDF Firmware Build: 27", "Firmware Ver: Build 27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        sim.SetSchemaVersion(c.schema);
        sim.SetFirmwareInfo("QVDF", 27, c.hardware);
        sim.SetFirmwareVersion("QVDF V05.001 SIM");
        // The target info is cleared before each case, so connected and schema must come from this
        // connect.
        TargetInfo::Reset();
        ASSERT_NO_FATAL_FAILURE(Connect());
        EXPECT_EQ(Text(kStatusLine), c.status);
        EXPECT_TRUE(Enabled(kInstallToUnit));
        EXPECT_EQ(Text(kUnitName), "SAMPLE UNIT");
        EXPECT_EQ(dialog->Config().Panels[0].Breakers[0].Name, "FIRST");
        EXPECT_TRUE(TargetInfo::Current().connected);
        EXPECT_EQ(TargetInfo::Current().schema, c.schema);
        prompts->VerifyDone();
    }
}

// Each case ends either connected with the unit's configuration or unconnected with the link
// closed and an empty configuration.
TEST_F(BasicDlgUnitTest, RefusedUnitsAndFindingsLeaveTheDialogUnconnected)
{
    struct Case {
        const char* what;
        void (*prepare)(SimQvdf&);
        std::vector<std::pair<std::string, Answer>> prompts;
        bool connected;
    };
    const Case cases[] = {
        {"a QVD unit",
         [](SimQvdf& s) { s.SetSchemaVersion(4), s.SetFirmwareInfo("QVD", 27, 2); },
         {{"The attached device is an QVD not an QVDF\n\nThis tool only works with QVDF", Answer::Ok}},
         false},
        {"another device",
         [](SimQvdf& s) { s.SetFirmwareVersion("KTPZ 1.0"); },
         {{"The attached device has an unknown hardware type: KTPZ 1.0\n\nThis tool only works with QVDF", Answer::Ok}},
         false},
        {"serious finding",
         [](SimQvdf& s) {
             QvdfConfig c = Sample();
             c.Panels[1].Panel.Connector1Type = 11;
             s.LoadConfig(c);
         },
         {{"The configuration has the following serious errors:", Answer::Ok}},
         false},
        {"minor finding declined",
         [](SimQvdf& s) {
             QvdfConfig c = Sample();
             c.Cts[60].SignalPath = 5;
             s.LoadConfig(c);
         },
         {{"The configuration has the following minor errors", Answer::No},
          {"The configuration has not been extracted.", Answer::Ok}},
         false},
        {"minor finding corrected",
         [](SimQvdf& s) {
             QvdfConfig c = Sample();
             c.Cts[60].SignalPath = 5;
             s.LoadConfig(c);
         },
         {{"The configuration has the following minor errors", Answer::Yes}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sim is reset to schema 5, the QVDF string and Sample before prepare, so one case's
        // changes cannot reach the next.
        sim.SetSchemaVersion(5);
        sim.SetFirmwareVersion("QVDF V05.001 SIM");
        sim.LoadConfig(Sample());
        c.prepare(sim);
        Build();
        ExpectConnect();
        for (const auto& [text, answer] : c.prompts)
            prompts->ExpectMessagePrefix(text, answer);
        // A refused unit leads back to the connect dialog.
        if (!c.connected)
            ExpectCancelConnect();
        dialog->OnConnect();
        EXPECT_EQ(dialog->Connected(), c.connected);
        EXPECT_EQ(dialog->Engine().Link().IsOpen(), c.connected);
        // Accepting the minor findings corrects the configuration, so the bad signal path of 5 is
        // not kept.
        if (c.connected)
            EXPECT_NE(dialog->Config().Cts[60].SignalPath, 5);
        else
            EXPECT_EQ(dialog->Config().Unit.UnitName, "");
        prompts->VerifyDone();
    }
}

// One install commits once and restarts once, the committed configuration matches the dialog's
// byte for byte, and the progress window is gone afterwards.
TEST_F(BasicDlgUnitTest, InstallSendsWhatTheDialogHolds)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    dialog->SelectBreaker(kSelectBreaker, 0);
    ASSERT_TRUE(Click(kEditBreaker));
    ASSERT_TRUE(Type(kRating, "45"));
    // Install applies the open edit first.
    ASSERT_TRUE(Click(kInstallToUnit));
    EXPECT_EQ(dialog->Config().Panels[0].Breakers[0].Rating, 45);
    EXPECT_EQ(sim.Commits(), 1);
    EXPECT_EQ(sim.Restarts(), 1);
    QvdfConfig committed;
    ASSERT_TRUE(sim.CommittedConfig(committed));
    EXPECT_TRUE(ConfigBytes(committed) == ConfigBytes(dialog->Config()));
    EXPECT_EQ(dialog->Ui().Progress(), nullptr);
}

// When the open edit cannot be applied, install stops there: the edit stays open and nothing is
// committed.
TEST_F(BasicDlgUnitTest, AnEditThatCannotBeAppliedIsNotInstalled)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    dialog->SelectBreaker(kSelectBreaker, 0);
    ASSERT_TRUE(Click(kEditBreaker));
    ASSERT_TRUE(Type(kRating, "70000"));
    prompts->ExpectMessagePrefix("Please enter an integer between", Answer::Ok);
    ASSERT_TRUE(Click(kInstallToUnit));
    EXPECT_EQ(dialog->EditModeNow(), BasicDlg::kBreakerEdit);
    EXPECT_EQ(sim.Commits(), 0);
}

// A unit that goes silent mid-install commits nothing, while a restart that never returns leaves
// one commit made; each case expects its own error box.
TEST_F(BasicDlgUnitTest, InstallFailuresAreReported)
{
    struct Case {
        const char* what;
        void (*prepare)(SimQvdf&);
        const char* message;
        int commits;
        int silentFrom; // the unit answers nothing from this command's first request on
    };
    const Case cases[] = {
        {"unit stops answering mid-install",
         [](SimQvdf& s) {
             SimUnit::Faults f;
             f.noAnswer = 1000;
             s.InjectFaults(37, f);
         },
         "Failed to install configuration to attached unit\n\nThe unit did not answer in time.", 0, 37},
        {"restart never comes back", [](SimQvdf& s) { s.SetRestartMs(60000); },
         "Failed to restart the unit\n\nThe unit did not answer in time.", 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults and restart delay are cleared at the top of each case because the sim is shared
        // across cases.
        sim.ClearFaults();
        sim.SetRestartMs(0);
        ASSERT_NO_FATAL_FAILURE(Connect());
        // Commits are counted from this point because earlier cases' commits stay on the shared
        // sim.
        const int before = sim.Commits();
        c.prepare(sim);
        ShortWaits::FromCommand(sim, dialog->Engine().Link(), c.silentFrom);
        prompts->ExpectMessage(c.message, Answer::Ok);
        ASSERT_TRUE(Click(kInstallToUnit));
        // The next case's dialog has a link of its own.
        sim.OnRequest(nullptr);
        EXPECT_EQ(sim.Commits() - before, c.commits);
        EXPECT_EQ(dialog->Ui().Progress(), nullptr);
        prompts->VerifyDone();
    }
}

// A restart of 300 ms still returns in time, so InstallToUnit reports success.
TEST_F(BasicDlgUnitTest, ARestartedUnitComesBack)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    sim.SetRestartMs(300);
    EXPECT_TRUE(dialog->InstallToUnit());
    EXPECT_EQ(sim.Restarts(), 1);
}

TEST_F(BasicDlgUnitTest, OfflineWorkFromAFileLeavesInstallOff)
{
    // The process id in the name keeps concurrent runs from sharing the file.
    const std::string path = testing::TempDir() + "offline_" + std::to_string(::getpid()) + ".qvd.cfg";
    QvdfConfig saved = Sample();
    saved.Unit.UnitName = "OFFLINE";
    ASSERT_EQ(saved.SaveFile(path).Result, ConfigFileResult::Ok);
    Build();
    // Work Offline, a cancelled file dialog: back to the connect dialog,
    // with neither flag set.
    prompts->ExpectDialog("Connect...",
                          [](TemplateDialog& connect) { DialogDriver::Click(connect, kConnectIds.workOffline); });
    prompts->ExpectFile("Open", std::nullopt);
    bool offlineAgain = true, connectedAgain = true;
    // The second connect dialog records the flags to show that the cancelled file pick left
    // neither offline nor connected set.
    prompts->ExpectDialog("Connect...", [&](TemplateDialog& connect) {
        offlineAgain = dialog->Offline();
        connectedAgain = dialog->Connected();
        DialogDriver::Click(connect, kConnectIds.workOffline);
    });
    prompts->ExpectFile("Open", path);
    dialog->OnConnect();
    EXPECT_FALSE(offlineAgain);
    EXPECT_FALSE(connectedAgain);
    // Working from the file leaves the link closed and Install off, while the file's unit name is
    // shown.
    EXPECT_TRUE(dialog->Offline());
    EXPECT_FALSE(dialog->Engine().Link().IsOpen());
    EXPECT_EQ(Text(kUnitName), "OFFLINE");
    EXPECT_FALSE(Enabled(kInstallToUnit));
    std::filesystem::remove(path);
}

TEST_F(BasicDlgUnitTest, ACancelledRetryBoxLeadsBackToTheConnectDialog)
{
    SimUnit::Faults silent;
    silent.noAnswer = 1000;
    // Silencing the unit from request 166 on makes the extraction time out after the connection is
    // made.
    sim.InjectFaults(166, silent);
    Build();
    ExpectConnect();
    // Return on this box must not end the program: the exit question comes
    // only for a cancelled connect dialog.
    prompts->ExpectMessage("Failed to extract configuration from attached unit.\n\nThe unit did not answer in time.",
                           Answer::Cancel);
    bool open = true, connected = true, offline = true, target = true;
    // The connect dialog records the state after the cancelled retry, then clears the faults and
    // picks a port so the second attempt succeeds.
    prompts->ExpectDialog("Connect...", [&](TemplateDialog& connect) {
        open = dialog->Engine().Link().IsOpen();
        connected = dialog->Connected();
        offline = dialog->Offline();
        target = TargetInfo::Current().connected;
        sim.ClearFaults();
        PickComPort(connect);
    });
    dialog->SetTimer(BasicDlg::kTimerStartupConnect, 80);
    dialog->DispatchTimer(BasicDlg::kTimerStartupConnect);
    EXPECT_FALSE(open);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(offline);
    EXPECT_FALSE(target);
    EXPECT_TRUE(dialog->Connected());
    EXPECT_FALSE(dialog->Ended());
}

// Only the first timer is armed here; each handler must arm the next, which the loop checks before
// and after every dispatch.
TEST_F(BasicDlgUnitTest, TheStartupChainAsksToExitWhenNothingWasChosen)
{
    Build();
    prompts->ExpectDialog("Connect...", [](TemplateDialog& connect) { connect.PressEscape(); });
    prompts->ExpectMessage("Do you want to exit?", Answer::No);
    ExpectConnect();
    // The chain as the timers run it: scroll set-up, refresh, connect.
    dialog->SetTimer(BasicDlg::kTimerStartupScroll, 150);
    for (int timer : {BasicDlg::kTimerStartupScroll, BasicDlg::kTimerStartupRefresh, BasicDlg::kTimerStartupConnect}) {
        ASSERT_TRUE(dialog->TimerRunning(timer));
        dialog->DispatchTimer(timer);
        EXPECT_FALSE(dialog->TimerRunning(timer));
    }
    EXPECT_TRUE(dialog->Connected());
    EXPECT_FALSE(dialog->Ended());
}

} // namespace
