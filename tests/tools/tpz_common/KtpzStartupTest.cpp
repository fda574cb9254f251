// Both KTPZ programs' start-up roads against the simulated KTPZ unit, the
// user's answers from a script: for each thing the unit does, where each
// program's road leads and in what order the user is asked. A road one
// program has and the other has not is that program's only.
#include "ComPortTable.h"
#include "ConfigStartup.h"
#include "GzpLink.h"
#include "IdleSink.h"
#include "MonitorStartup.h"
#include "PortOpenFailure.h"
#include "PortSettings.h"
#include "ScriptConfigUi.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using program_common::TargetInfo;

namespace {

constexpr int kComPort = 14;
constexpr int kMissingPort = 29; // no unit is exported there

const char kExit[] = "? Are you sure you want to exit?";
const char kNotKtpz[] =
    "! The attached device has an unknown hardware type: QVDF V05\n\nThis tool only works with KTPZ";
// Each failure after the identity check with why the unit's request failed.
const char kSilent[] = "! Could not communicate with the KTPZ\n\nThe unit refused the request.";
const char kNoPorts[] = "! Failed to read port configuration of attached unit\n\nThe unit refused the request.";
const char kRetryRead[] = "? Failed to extract configuration from attached unit.\n\nThe unit refused the request.";
const char kBlankNote[] =
    "! Failed to extract configuration from attached unit.\n\nThe unit refused the request.\n\nThe fields show empty "
    "values; they are not the unit's configuration.";
const char kNoAnswer[] = "! Could not communicate to TPZ on selected COM port.\n\nVerify that TPZ is powered and cable "
                         "is properly connected.\n\nThe unit refused the request.";
// No device answers to the port's path: the reason names it.
const std::string kOpenFailed = "? Could not open COM" + std::to_string(kMissingPort) + "\n\n"
    + PortOpenFailure::Reason(kMissingPort, ComPortTable::DevicePath(kMissingPort), ENOENT, SerialPort::Step::Open);

// What the unit does.
struct KtpzUnit {
    uint16_t schema = 5, build = 0;
    const char* versionText = "KTPZ V05";
    // Refused once the connect dialog has the port (0: none).
    int command = 0, refusals = 0;
    int pingRefusals = 0; // the connect dialog's pings refused
};

// TpzConfig's road: the ports its connect dialogs choose (0: closed).
struct ConfigRoad {
    bool demo;
    std::deque<int> ports;
    std::deque<bool> answers;
    tpz_config::ConfigStartup::Result result;
    bool connected; // stays set once a ping was answered
    std::vector<std::string> log;
};

// TpzMonitor's road: its connect dialogs' tries (false: closed).
struct MonitorRoad {
    std::deque<bool> connects;
    std::deque<bool> answers;
    tpz_monitor::MonitorStartup::Outcome result;
    std::vector<std::string> log;
    bool blankRecord = false; // attached without the record
};

struct StartupCase {
    const char* name; // letters and digits: the test's name
    KtpzUnit unit;
    std::optional<ConfigRoad> config;
    std::optional<MonitorRoad> monitor;
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; }

using RC = tpz_config::ConfigStartup::Result;
using RM = tpz_monitor::MonitorStartup::Outcome;
constexpr int kReadPorts = TpzUser::kReadPortSettings;
constexpr int kReadRecord = TpzUser::kReadUnitConfig;

const StartupCase kCases[] = {
    {"DemoOpensNoPortAndAsksNothing", {}, ConfigRoad{true, {}, {}, RC::kShown, true, {"demo"}}, {}},
    {"AttachedAtOnce",
     {},
     ConfigRoad{false, {kComPort}, {}, RC::kShown, true, {"connect", "unit"}},
     MonitorRoad{{true}, {}, RM::kReleased, {"connect", "captions"}}},
    {"ClosedAndNoAsksAgainYesLeaves",
     {},
     ConfigRoad{false, {0, 0}, {false, true}, RC::kEnd, false, {"connect", kExit, "connect", kExit}},
     MonitorRoad{{false, false}, {false, true}, RM::kLeave, {"connect", kExit, "connect", kExit}}},
    {"PortNotOpenedRetryShowsTheDialogAgain",
     {},
     ConfigRoad{false, {kMissingPort, kComPort}, {true}, RC::kShown, true, {"connect", kOpenFailed, "connect", "unit"}},
     {}},
    {"PortNotOpenedCancelEndsWithoutTheExitQuestion",
     {},
     ConfigRoad{false, {kMissingPort}, {false}, RC::kEnd, false, {"connect", kOpenFailed}},
     {}},
    {"NoAnswerToTheConnectPingTheDialogStays",
     {5, 0, "KTPZ V05", 0, 0, 3},
     {},
     MonitorRoad{{true, true}, {}, RM::kReleased, {"connect", kNoAnswer, "captions"}}},
    // TpzConfig ends its start-up; TpzMonitor shows the dialog again.
    {"AnotherDevice",
     {5, 0, "QVDF V05"},
     ConfigRoad{false, {kComPort, kComPort}, {}, RC::kNoUnit, false, {"connect", kNotKtpz}},
     MonitorRoad{{true, false}, {true}, RM::kLeave, {"connect", kNotKtpz, "connect", kExit}}},
    // TpzConfig shows the dialog again; TpzMonitor leaves.
    {"SilentAfterTheIdentityCheck",
     {5, 0, "KTPZ V05", TpzUser::kGetRunState, 5},
     ConfigRoad{false, {kComPort, kComPort}, {}, RC::kShown, true, {"connect", kSilent, "connect", "unit"}},
     MonitorRoad{{true, true}, {}, RM::kLeave, {"connect", kSilent}}},
    {"PortSettingsRefused",
     {5, 0, "KTPZ V05", kReadPorts, 1},
     ConfigRoad{false, {kComPort, kComPort}, {}, RC::kShown, true, {"connect", kNoPorts, "connect", "unit"}},
     MonitorRoad{{true, true}, {}, RM::kLeave, {"connect", kNoPorts}}},
    {"PortSettingsRefusedThenLeaving",
     {5, 0, "KTPZ V05", kReadPorts, 1},
     ConfigRoad{false, {kComPort, 0}, {true}, RC::kEnd, true, {"connect", kNoPorts, "connect", kExit}},
     {}},
    {"RecordRefusedTwiceAtBuild35CancelThenRetry",
     {4, 35, "", kReadRecord, 2},
     ConfigRoad{false,
                {kComPort, kComPort},
                {false, true},
                RC::kShown,
                true,
                {"connect", kRetryRead, "connect", kRetryRead, "unit"}},
     {}},
    {"RecordRefusedAtBuild35Retry",
     {4, 35, "", kReadRecord, 1},
     {},
     MonitorRoad{{true}, {true}, RM::kReleased, {"connect", kRetryRead, "captions"}}},
    {"RecordRefusedAtBuild35CancelLeaves",
     {4, 35, "", kReadRecord, 1},
     {},
     MonitorRoad{{true, true}, {false}, RM::kLeave, {"connect", kRetryRead}}},
    // TpzConfig tells it and shows the fields blank; TpzMonitor goes on
    // silently.
    {"RecordRefusedAtBuild34",
     {4, 34, "", kReadRecord, 1},
     ConfigRoad{false, {kComPort}, {}, RC::kShown, true, {"connect", kBlankNote, "blank unit"}},
     MonitorRoad{{true}, {}, RM::kReleased, {"connect", "captions"}}},
    {"RecordNeverReadAtBuild34GoesOnWithABlankOne",
     {4, 34, "", kReadRecord, 2},
     {},
     MonitorRoad{{true}, {}, RM::kReleased, {"connect"}, true}},
    {"RecordRefusedByAUnitThatTellsNoBuild",
     {5, 0, "KTPZ V05", kReadRecord, 1},
     ConfigRoad{false, {kComPort}, {}, RC::kShown, true, {"connect", kBlankNote, "blank unit"}},
     {}},
};

// The cases with a road of program: config or monitor.
template <class Road>
std::vector<StartupCase> Roads(std::optional<Road> StartupCase::*program)
{
    std::vector<StartupCase> out;
    for (const StartupCase& c : kCases)
        if (c.*program)
            out.push_back(c);
    return out;
}

// The simulated unit started on the port, doing what the case says, its
// port settings at address 7; the description of the unit attached before
// is gone.
class KtpzStartupTest : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override
    {
        TargetInfo::Reset();
        PortSettings ports;
        ports.address = 7;
        unit_.SetPortSettings(ports);
        unit_.SetConfig(SampleTpzUnitConfig());
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
        const KtpzUnit& u = GetParam().unit;
        unit_.SetSchemaVersion(u.schema);
        unit_.SetFirmwareVersion(u.versionText);
        unit_.SetFirmwareInfo(u.schema < 5 ? "KTPZ-MAIN" : "", u.build, 3);
        if (u.pingRefusals)
            unit_.InjectFaults(TpzUser::kGetRunState, {.refuse = u.pingRefusals});
    }
    void InjectTheRefusals() { unit_.InjectFaults(GetParam().unit.command, {.refuse = GetParam().unit.refusals}); }

    SimKtpz unit_;
};

class ConfigStartupTest : public KtpzStartupTest {
protected:
    GzpLink link_;
    ScriptConfigUi ui_;
};

TEST_P(ConfigStartupTest, LeadsWhereTheStepSays)
{
    const KtpzUnit& u = GetParam().unit;
    const ConfigRoad& c = *GetParam().config;
    // The connect dialog asks the unit nothing.
    if (u.refusals)
        InjectTheRefusals();
    ui_.ports = c.ports;
    ui_.answers = c.answers;

    TargetInfo& info = TargetInfo::Current();
    EXPECT_EQ(tpz_config::ConfigStartup(link_, info, ui_, c.demo).Run(), c.result);
    EXPECT_EQ(ui_.log, c.log);
    EXPECT_EQ(ui_.waits, 0);
    EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    // A port is left open only for the unit the window shows.
    const bool shown = c.result == RC::kShown && !c.demo;
    EXPECT_EQ(link_.IsOpen(), shown);
    // After every dialog that chose a port the window is redrawn.
    int chosen = 0;
    for (int port : c.ports)
        chosen += port != 0;
    EXPECT_EQ(ui_.redraws, chosen - int(ui_.ports.size()));
    if (c.demo) {
        EXPECT_TRUE(unit_.LoggedCommands().empty());
    }
    EXPECT_EQ(info.connected, c.connected);
    if (shown) {
        EXPECT_EQ(ui_.address, 7);
        EXPECT_EQ(ui_.status,
                  u.schema < 5 ? "KTPZ Firmware Build: " + std::to_string(u.build)
                               : "KTPZ Firmware Version: " + std::string(u.versionText));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ConfigStartupTest, ::testing::ValuesIn(Roads(&StartupCase::config)), CaseName);

class MonitorStartupTest : public KtpzStartupTest {
protected:
    IdleSink sink_;
    tpz_monitor::TpzMonitorEngine engine_{sink_};
    ScriptMonitorUi ui_{kComPort};
};

TEST_P(MonitorStartupTest, LeadsWhereTheStepSays)
{
    const KtpzUnit& u = GetParam().unit;
    const MonitorRoad& c = *GetParam().monitor;
    // After the connect dialog's ping.
    if (u.refusals)
        ui_.whenConnected = [this] { InjectTheRefusals(); };
    ui_.connects = c.connects;
    ui_.answers = c.answers;

    TargetInfo& info = TargetInfo::Current();
    EXPECT_EQ(tpz_monitor::MonitorStartup(engine_, info, ui_).Run(), c.result);
    EXPECT_EQ(ui_.log, c.log);
    EXPECT_EQ(ui_.waits, 0);
    EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    EXPECT_EQ(ui_.redraws, ui_.connected);
    if (c.result == RM::kReleased) {
        EXPECT_TRUE(engine_.Core().Link().IsOpen());
        EXPECT_TRUE(info.connected);
        // The worker knows the unit again by the record only where it is
        // the unit's: a blank one says so.
        EXPECT_EQ(engine_.Config().read, !c.blankRecord);
        EXPECT_EQ(engine_.Config().record.UnitName, c.blankRecord ? "" : "TAVREL KTPZ");
        EXPECT_EQ(ui_.captions[4], c.blankRecord ? "" : "DOOR 5:");
        // ... and by the unit's description as the attach steps left it.
        const monitor_common::UnitIdentity& kept = engine_.Core().ShownUnit();
        EXPECT_EQ(kept.schema, u.schema);
        EXPECT_EQ(kept.firmware, u.schema < 5 ? info.infoText : info.firmwareVersion);
        EXPECT_EQ(kept.build, u.schema < 5 ? info.build : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, MonitorStartupTest, ::testing::ValuesIn(Roads(&StartupCase::monitor)), CaseName);

} // namespace
