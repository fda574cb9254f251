// The unit flows against the simulated QVDF unit on a pseudo-terminal.
#include "UnitFlows.h"

#include "PortSettings.h"
#include "ShortWaits.h"
#include "SimUnitFlowFixture.h"
#include "UnpluggableUnit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace qvdf_config;
using program_common::TargetInfo;

namespace {

using UnitFlowsTest = SimUnitFlowTest;

// A schema 5 unit identifies itself by its version text. An older unit identifies itself by a text
// plus build and hardware words; only hardware type 1 counts as QVDF here.
TEST_F(UnitFlowsTest, AttachIdentifiesQvdfUnits)
{
    struct Case {
        const char* what;
        uint16_t schema;
        const char* text;
        uint16_t build, hardware;
        bool attached;
        const char* shown; // status line when attached, else the message
    };
    const Case cases[] = {
        {"schema 5", 5, "QVDF V05.001 SIM", 0, 0, true, "QVDF Firmware Version: QVDF V05.001 SIM"},
        {"schema 5, another device", 5, "KTPZ 1.0", 0, 0, false,
         "The attached device has an unknown hardware type: KTPZ 1.0\n\nThis tool only works with QVDF"},
        {"schema 4", 4, "QVDF", 27, 1, true, "QVDF Firmware Build: 27"},
        {"schema 4, a QVD unit", 4, "QVD", 27, 2, false,
         "The attached device is an QVD not an QVDF\n\nThis tool only works with QVDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.SetSchemaVersion(c.schema);
        // Only schema 5 and above carry a version text; older schemas get the identification words
        // instead.
        if (c.schema >= 5)
            sim.SetFirmwareVersion(c.text);
        else
            sim.SetFirmwareInfo(c.text, c.build, c.hardware);
        ScriptUi ui;
        TargetInfo target;
        QvdUser user(link, 0);
        EXPECT_EQ(AttachUnit(user, target, ui, QuickTiming()), c.attached);
        // The schema is recorded in the target even when the device is refused.
        EXPECT_EQ(target.schema, c.schema);
        if (c.attached) {
            EXPECT_EQ(ui.status, c.shown);
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].first, c.shown);
            EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
        }
        // The build is only checked for an attached older unit, because schema 5 identifies the
        // unit by its text and gives no build.
        if (c.schema < 5 && c.attached) {
            EXPECT_EQ(target.build, c.build);
        }
    }
}

TEST_F(UnitFlowsTest, AttachGivesUpOnASilentUnit)
{
    // Ten failed requests, the eleventh answered. Refusals fail a request
    // as silence does, without a reply wait, so the answered one waits as
    // usual.
    SimUnit::Faults refused;
    refused.refuse = 10;
    // Request 148 is the schema request (kSchema below). After 10 refusals the 11th request is
    // answered, so attach succeeds after exactly 11 requests.
    sim.InjectFaults(148, refused);
    QvdUser user(link, 0);
    EXPECT_TRUE(AttachUnit(user, target, ui, QuickTiming()));
    const std::vector<int> asked = sim.LoggedCommands();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 148), 11);
    sim.ClearLog();
    SimUnit::Faults silent;
    silent.noAnswer = 11;
    sim.InjectFaults(148, silent);
    // The link's reply wait is shortened so that 11 unanswered requests do not make the test slow.
    ShortWaits::Now(link);
    ScriptUi again;
    EXPECT_FALSE(AttachUnit(user, target, again, QuickTiming()));
    EXPECT_EQ(again.LastMessage(), "Could not attach to an QVDF unit\n\nThe unit did not answer in time.");
    // The simulator logs requests on its own thread, so the test waits until all 11 are logged
    // before comparing. No other command follows the unanswered schema requests.
    sim.AwaitLogged(11);
    EXPECT_EQ(sim.LoggedCommands(), std::vector<int>(11, 148));
}

TEST_F(UnitFlowsTest, ResetForgetsEveryAttachedUnit)
{
    // A schema-5 unit gives the version text, an older one the
    // identification words; the reset must clear both kinds.
    QvdUser user(link, 0);
    // The first attach fills the version text as schema 5. The connect as schema 4 then fills the
    // identification words, so the target holds both kinds of data before the reset.
    ASSERT_TRUE(AttachUnit(user, target, ui, QuickTiming()));
    sim.SetSchemaVersion(4);
    sim.SetFirmwareInfo("QVDF", 27, 1);
    QvdfConfig read;
    ASSERT_TRUE(ConnectUnit(user, target, read, ui, QuickTiming())) << ui.LastMessage();
    ASSERT_FALSE(target.firmwareVersion.empty());

    // The reset returns the target to schema 1 with every field cleared.
    TargetInfo::Reset();
    const TargetInfo& now = TargetInfo::Current();
    EXPECT_EQ(now.schema, 1);
    EXPECT_FALSE(now.connected);
    EXPECT_EQ(now.infoText, "");
    EXPECT_EQ(now.infoWord1, 0);
    EXPECT_EQ(now.infoWord2, 0);
    EXPECT_EQ(now.build, 0);
    EXPECT_EQ(now.hardwareType, 0);
    EXPECT_EQ(now.firmwareVersion, "");
}

TEST_F(UnitFlowsTest, ConnectExtractsAndCompletesTheUnitRecord)
{
    const QvdfConfig sound = SoundConfig();
    sim.LoadConfig(sound);
    QvdUser user(link, 0);
    QvdfConfig read;
    ASSERT_TRUE(ConnectUnit(user, target, read, ui, QuickTiming())) << ui.LastMessage();
    EXPECT_TRUE(target.connected);
    // The whole byte image is compared, not just selected fields.
    EXPECT_EQ(ConfigBytes(read), ConfigBytes(sound));
    EXPECT_TRUE(ui.messages.empty());
    // The progress box got its title, was stepped, and was not left on screen.
    EXPECT_EQ(ui.titles.front(), "Extracting Unit Configuration");
    EXPECT_FALSE(ui.shown);
    EXPECT_GT(ui.steps, 0);
    // The port settings of the unit's second port complete the record.
    PortSettings ports;
    ASSERT_TRUE(user.ReadPortSettings(ports));
    EXPECT_EQ(read.Unit.UnitAddr, ports.address);
    EXPECT_EQ(read.Unit.Protocol, ports.ports[1].protocol);
    EXPECT_EQ(int(read.Unit.BaudRate), ports.ports[1].baud);
    EXPECT_EQ(read.Unit.Parity, ports.ports[1].parity);
}

TEST_F(UnitFlowsTest, ExtractWithFindings)
{
    // The text is compared exactly, including the trailing spaces and the \r\n after each finding.
    const char kMinorQuestion[] =
        "The configuration has the following minor errors which can be corrected automatically:    \n\n"
        "Panel B: CT 'Panel Y' has incorrect signal path: 5 (should be 0)\r\n"
        "\n\nWould you like to correct them automatically?";
    QvdfConfig minor = SoundConfig();
    // A wrong signal path on this CT is a minor finding. The correction sets it to 0.
    minor.Cts[60].SignalPath = 5;
    sim.LoadConfig(minor);
    QvdUser user(link, 0);

    // Declined: not extracted.
    QvdfConfig read;
    // The answer script replies to the single yes/no question; false declines the correction, so
    // nothing is extracted.
    ui.answers = {false};
    EXPECT_FALSE(ExtractConfig(user, read, ui, QuickTiming()));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], kMinorQuestion);
    EXPECT_EQ(ui.LastMessage(), "The configuration has not been extracted.");

    // Accepted: extracted in the corrected form.
    ScriptUi yes;
    yes.answers = {true};
    QvdfConfig corrected;
    ASSERT_TRUE(ExtractConfig(user, corrected, yes, QuickTiming()));
    EXPECT_EQ(corrected.Cts[60].SignalPath, 0);
    EXPECT_TRUE(yes.messages.empty());

    // Serious: refused without a question.
    QvdfConfig serious = SoundConfig();
    // An unknown interface board type is a serious finding: the unit's configuration is refused
    // without asking anything.
    serious.Panels[1].Panel.Connector1Type = 11;
    sim.LoadConfig(serious);
    ScriptUi refused;
    QvdfConfig none;
    EXPECT_FALSE(ExtractConfig(user, none, refused, QuickTiming()));
    EXPECT_TRUE(refused.questions.empty());
    EXPECT_EQ(refused.LastMessage(),
              "The configuration has the following serious errors:    \n\n"
              "Panel B: Branch connector 1 has unknown interface board type: 11\r\n"
              "\nThe configuration has not been extracted.");
}

TEST_F(UnitFlowsTest, ExtractRetriesUntilCancelled)
{
    sim.LoadConfig(SoundConfig());
    SimUnit::Faults silent;
    silent.noAnswer = 1000;
    // All 1000 requests of command 166 go unanswered, so each retry fails. The answers retry once
    // and then decline, so the same question is asked twice and the extract fails.
    sim.InjectFaults(166, silent);
    QvdUser user(link, 0);
    QvdfConfig read;
    ui.answers = {true, false};
    EXPECT_FALSE(ExtractConfig(user, read, ui, QuickTiming()));
    EXPECT_EQ(ui.questions,
              std::vector<std::string>(2,
                                       "Failed to extract configuration from attached unit.\n\n"
                                       "The unit did not answer in time."));
    EXPECT_FALSE(ui.shown);
}

TEST_F(UnitFlowsTest, ConnectRefusesAConfigurationWithoutPanels)
{
    QvdfConfig empty = SoundConfig();
    // With neither panel installed, the connect refuses the configuration and the target does not
    // become connected.
    empty.Panels[0].Panel.Installed = false;
    empty.Panels[1].Panel.Installed = false;
    sim.LoadConfig(empty);
    QvdUser user(link, 0);
    QvdfConfig read;
    EXPECT_FALSE(ConnectUnit(user, target, read, ui, QuickTiming()));
    EXPECT_FALSE(target.connected);
    EXPECT_EQ(ui.LastMessage(), "The selected configuration does not have ANY panels installed");
}

TEST_F(UnitFlowsTest, InstallCommitsAndWaitsForTheRestart)
{
    sim.LoadConfig(SoundConfig());
    // A 400 ms restart makes the flow poll until the unit runs again, which shows up as the third
    // title, "Rebooting...".
    sim.SetRestartMs(400);
    QvdfConfig edited = SoundConfig();
    edited.Unit.UnitName = "EDITED";
    edited.Panels[1].Panel.PanelName = "PANEL B2";
    QvdUser user(link, 0);
    ASSERT_TRUE(InstallToUnit(user, edited, true, ui, QuickTiming())) << ui.LastMessage();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"Installing Unit Configuration", "Committing...", "Rebooting..."}));
    EXPECT_GT(ui.steps, 0) << "the records written did not step the progress box";
    EXPECT_EQ(sim.Commits(), 1);
    EXPECT_EQ(sim.Restarts(), 1);
    QvdfConfig committed;
    ASSERT_TRUE(sim.CommittedConfig(committed));
    EXPECT_EQ(ConfigBytes(committed), ConfigBytes(edited));
    EXPECT_FALSE(ui.shown);
}

TEST_F(UnitFlowsTest, InstallSendsNothingWhileTheEditIsNotApplied)
{
    QvdUser user(link, 0);
    // With the applied-edit flag false, the install fails before any request is sent and before
    // any progress box is shown.
    EXPECT_FALSE(InstallToUnit(user, SoundConfig(), false, ui, QuickTiming()));
    EXPECT_TRUE(sim.LoggedCommands().empty());
    EXPECT_TRUE(ui.titles.empty());
}

TEST_F(UnitFlowsTest, InstallFailures)
{
    // silentFrom: the command from whose first request on the unit answers
    // nothing (kAnyCommand: from the start), so the link waits briefly.
    constexpr int kAnswers = -2;
    struct Case {
        const char* what;
        void (*prepare)(SimQvdf&, QvdfConfig&);
        const char* message;
        FlowUi::Icon icon;
        int commits; // -1: the unit's own business
        int silentFrom;
    };
    // The cases fail at different stages. The silent unit and the large panel stop before any
    // record is written. Command 37 is the record write (kWriteRecord below). The case that
    // injects 42 refuses the commit once. The 60 s restart outlasts the four polls.
    const Case cases[] = {
        {"silent unit",
         [](SimQvdf& sim, QvdfConfig&) {
             SimUnit::Faults f;
             f.noAnswer = 1000;
             sim.InjectFaults(SimUnit::kAnyCommand, f);
         },
         "Communication problem: can not get schema from board. Operation aborting!\n\n"
         "The unit did not answer in time.",
         FlowUi::Icon::Information, 0, SimUnit::kAnyCommand},
        {"large panel to schema 4",
         [](SimQvdf& sim, QvdfConfig& c) {
             sim.SetSchemaVersion(4);
             // A schema 4 unit takes no large panel, so the install stops before any record is
             // written, and there is no commit.
             c.Panels[0].Panel.PanelSize = 84;
         },
         "Target Firmware will not accept large panel Configuration. Upgrade firmware or load small panel "
         "configuration. Operation aborting!",
         FlowUi::Icon::Information, 0, kAnswers},
        {"unit stops answering mid-install",
         [](SimQvdf& sim, QvdfConfig&) {
             SimUnit::Faults f;
             f.noAnswer = 1000;
             sim.InjectFaults(37, f);
         },
         "Failed to install configuration to attached unit\n\nThe unit did not answer in time.", FlowUi::Icon::None, 0,
         37},
        {"commit refused",
         [](SimQvdf& sim, QvdfConfig&) {
             SimUnit::Faults f;
             f.refuse = 1;
             sim.InjectFaults(42, f);
         },
         "Failed to commit the new configuration\n\nThe unit refused the request.", FlowUi::Icon::None, -1, kAnswers},
        {"restart never comes back", [](SimQvdf& sim, QvdfConfig&) { sim.SetRestartMs(60000); },
         "Failed to restart the unit\n\nThe unit did not answer in time.", FlowUi::Icon::Error, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own simulator on the port after kComPort, so faults and commits stay
        // separate from the fixture's unit.
        SimQvdf unit;
        ASSERT_TRUE(unit.Start());
        unit.ExportAs(kComPort + 1);
        GzpLink port;
        ASSERT_TRUE(port.Open(kComPort + 1, 115200));
        QvdfConfig config = SoundConfig();
        unit.LoadConfig(config);
        c.prepare(unit, config);
        if (c.silentFrom == SimUnit::kAnyCommand)
            ShortWaits::Now(port);
        else if (c.silentFrom != kAnswers)
            ShortWaits::FromCommand(unit, port, c.silentFrom);
        FlowTiming timing = QuickTiming();
        // Four restart polls, 20 ms apart in the quick timing, bound the restart wait.
        timing.restartPolls = 4;
        ScriptUi ui;
        QvdUser user(port, 0);
        EXPECT_FALSE(InstallToUnit(user, config, true, ui, timing));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, c.message);
        EXPECT_EQ(ui.messages[0].second, c.icon);
        EXPECT_FALSE(ui.shown);
        // A commits value of -1 skips the commit check. A restart is expected only in the case
        // whose commit went through.
        if (c.commits >= 0) {
            EXPECT_EQ(unit.Commits(), c.commits);
        }
        EXPECT_EQ(unit.Restarts(), c.commits == 1 ? 1 : 0);
    }
}

// The adapter pulled while the records go out: the message says the line is
// gone, not that the unit was slow, and nothing is committed.
TEST_F(UnitFlowsTest, InstallOnALineThatGoesAwaySaysSo)
{
    constexpr int kAdapterPort = 28;
    constexpr int kWriteRecord = 37;
    SimQvdf unit;
    UnpluggableUnit adapter(unit, kAdapterPort);
    ASSERT_TRUE(adapter.PlugIn());
    unit.LoadConfig(SoundConfig());
    GzpLink port;
    ASSERT_TRUE(port.Open(kAdapterPort, 115200)) << port.LastOpenReason();

    // The first record is left unanswered and the adapter pulled while the
    // channel waits for its reply; the unit's own thread cannot stop itself.
    SimUnit::Faults silent;
    silent.noAnswer = 1000;
    unit.InjectFaults(kWriteRecord, silent);
    // The promise signals the unplug thread when the first record arrives. seen.exchange makes
    // sure set_value is called only once, since a second call on a promise throws.
    std::promise<void> firstRecord;
    std::atomic<bool> seen{false};
    unit.OnRequest([&](const SimUnit::Request& r) {
        if (!r.payload.empty() && r.payload[0] == kWriteRecord && !seen.exchange(true))
            firstRecord.set_value();
    });
    std::thread unplug([&] {
        // The 20 s bound lets the thread end and unplug even if no record ever comes. The test
        // then fails on seen instead of hanging.
        firstRecord.get_future().wait_for(std::chrono::seconds(20));
        adapter.Unplug();
    });
    QvdUser user(port, 0);
    const bool installed = InstallToUnit(user, SoundConfig(), true, ui, QuickTiming());
    // The thread is joined before anything is checked, so the unplug has finished and the thread
    // is not destroyed while still joinable.
    unplug.join();
    EXPECT_FALSE(installed);
    EXPECT_TRUE(seen) << "the install never reached its first record";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].first,
              "Failed to install configuration to attached unit\n\n"
              "The line to the unit is gone (the adapter was unplugged or its port closed).");
    EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::None);
    EXPECT_EQ(unit.Commits(), 0);
}

// Attaching and the wait for the restarted unit fail in several ways; each
// message says which under its text: the unit refused, kept silent, the
// line went away while the request was out, or the unit answered but never
// ran again.
TEST_F(UnitFlowsTest, AttachAndRestartFailuresSayWhy)
{
    enum Flow { kAttach, kInstall };
    enum Fault { kRefused, kSilent, kUnplugged, kNotRunning };
    constexpr int kAdapterPort = 28;
    // The three requests the faults meet: the schema and identification requests during attach,
    // and the run-state poll after the restart.
    constexpr int kSchema = 148, kIdentify = 80, kRunState = 71;
    const std::string kAttachText = "Could not attach to an QVDF unit\n\n";
    const std::string kRestartText = "Failed to restart the unit\n\n";
    const std::string kLineGone = "The line to the unit is gone (the adapter was unplugged or its port closed).";
    struct Case {
        const char* what;
        Flow flow;
        int command; // the request the fault meets
        Fault fault;
        std::string message;
    };
    const Case cases[] = {
        {"schema refused", kAttach, kSchema, kRefused, kAttachText + "The unit refused the request."},
        {"schema unanswered", kAttach, kSchema, kSilent, kAttachText + "The unit did not answer in time."},
        {"line gone at the schema", kAttach, kSchema, kUnplugged, kAttachText + kLineGone},
        {"identification refused", kAttach, kIdentify, kRefused, kAttachText + "The unit refused the request."},
        {"identification unanswered", kAttach, kIdentify, kSilent, kAttachText + "The unit did not answer in time."},
        {"line gone at the identification", kAttach, kIdentify, kUnplugged, kAttachText + kLineGone},
        {"run state refused", kInstall, kRunState, kRefused, kRestartText + "The unit refused the request."},
        {"line gone after the restart", kInstall, kRunState, kUnplugged, kRestartText + kLineGone},
        // Four polls 20 ms apart.
        {"never running again", kInstall, kRunState, kNotRunning,
         kRestartText + "The unit answered but did not return to running within 0.08 s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimQvdf unit;
        UnpluggableUnit adapter(unit, kAdapterPort);
        ASSERT_TRUE(adapter.PlugIn());
        unit.LoadConfig(SoundConfig());
        unit.SetRestartMs(0);
        GzpLink port;
        ASSERT_TRUE(port.Open(kAdapterPort, 115200)) << port.LastOpenReason();
        SimUnit::Faults faults;
        std::promise<void> reached;
        std::atomic<bool> seen{false};
        switch (c.fault) {
        case kRefused:
            // Every retry is refused, so the flow fails with "refused" rather than timing out.
            faults.refuse = 1000;
            break;
        case kSilent:
            faults.noAnswer = 1000;
            // Waits are shortened from this command on, so the retries into silence stay quick.
            ShortWaits::FromCommand(unit, port, c.command);
            break;
        case kUnplugged:
            // Left unanswered, and the adapter pulled while the channel
            // waits for the reply.
            faults.noAnswer = 1000;
            unit.OnRequest([&](const SimUnit::Request& r) {
                if (!r.payload.empty() && r.payload[0] == c.command && !seen.exchange(true))
                    reached.set_value();
            });
            break;
        case kNotRunning:
            // One reply is queued for each of the four polls, so every poll gets an answer and the
            // failure is "not running" rather than silence.
            for (int i = 0; i < 4; ++i)
                unit.QueueReply(kRunState, {0x64, 0x22, 0x22, 0, 0, 0, 0});
            break;
        }
        // For kNotRunning the faults object is left empty, so this injects nothing.
        unit.InjectFaults(c.command, faults);
        std::thread unplug;
        if (c.fault == kUnplugged)
            unplug = std::thread([&] {
                reached.get_future().wait_for(std::chrono::seconds(20));
                adapter.Unplug();
            });
        FlowTiming timing = QuickTiming();
        timing.restartPolls = 4;
        ScriptUi ui;
        TargetInfo target;
        QvdUser user(port, 0);
        if (c.flow == kAttach)
            EXPECT_FALSE(AttachUnit(user, target, ui, timing));
        else
            EXPECT_FALSE(InstallToUnit(user, SoundConfig(), true, ui, timing));
        // Only the unplug case starts a thread, so only that case has one to join.
        if (unplug.joinable())
            unplug.join();
        // The callback captures reached and seen by reference. Those locals are destroyed before
        // unit, so the callback is cleared first and cannot touch them afterwards.
        unit.OnRequest(nullptr);
        if (c.fault == kUnplugged) {
            EXPECT_TRUE(seen) << "the flow never sent the request the line goes away at";
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, c.message);
        // Each attach and restart failure in this table is shown with the Error icon.
        EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
    }
}

TEST_F(UnitFlowsTest, FactoryResetIsDoneOnlyWhenTheUnitTookIt)
{
    sim.LoadConfig(SoundConfig());
    QvdUser user(link, 0);

    // When the confirmation is declined, nothing is sent to the unit.
    ui.answers = {false};
    EXPECT_FALSE(ResetUnitConfig(user, ui, QuickTiming()));
    EXPECT_TRUE(sim.LoggedCommands().empty());

    SimUnit::Faults refuse;
    refuse.refuse = 1;
    // Command 146 is refused once. The reset fails with neither a commit nor a restart, and the
    // refusal is used up, so the next attempt gets through.
    sim.InjectFaults(146, refuse);
    ScriptUi refused;
    refused.answers = {true};
    EXPECT_FALSE(ResetUnitConfig(user, refused, QuickTiming()));
    EXPECT_EQ(refused.LastMessage(), "Failed to reset the unit configuration\n\nThe unit refused the request.");
    EXPECT_EQ(sim.Commits(), 0);
    EXPECT_EQ(sim.Restarts(), 0);

    ScriptUi agreed;
    agreed.answers = {true};
    // After agreement, the reset commits and restarts the unit exactly once each.
    EXPECT_TRUE(ResetUnitConfig(user, agreed, QuickTiming())) << agreed.LastMessage();
    EXPECT_EQ(agreed.titles.front(), "Resetting Unit Configuration");
    EXPECT_EQ(sim.Commits(), 1);
    EXPECT_EQ(sim.Restarts(), 1);
}

} // namespace
