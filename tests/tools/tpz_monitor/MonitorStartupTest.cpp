// TpzMonitor's start-up road against the simulated KTPZ unit, the user's
// answers from a script: where each failure leads, and in what order the
// user is asked.
#include "MonitorStartup.h"

#include "IdleSink.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace tpz_monitor;
using program_common::TargetInfo;

namespace {

constexpr int kComPort = 16;

const char kExit[] = "? Are you sure you want to exit?";
const char kNotKtpz[] =
    "! The attached device has an unknown hardware type: QVDF V05\n\nThis tool only works with KTPZ";
const char kSilent[] = "! Could not communicate with the KTPZ\n\nThe unit refused the request.";
const char kNoPorts[] = "! Failed to read port configuration of attached unit\n\nThe unit refused the request.";
const char kRetryRead[] = "? Failed to extract configuration from attached unit.\n\nThe unit refused the request.";
const char kNoAnswer[] = "! Could not communicate to TPZ on selected COM port.\n\nVerify that TPZ is powered and cable "
                         "is properly connected.\n\nThe unit refused the request.";

struct StartupCase {
    const char* name;
    uint16_t schema, build;
    const char* versionText;
    int command, refusals; // faults once the connect dialog's ping was answered (0: none)
    std::deque<bool> connects;
    std::deque<bool> answers;
    MonitorStartup::Outcome result;
    std::vector<std::string> log;
    bool blankRecord = false; // attached without the record
    int pingRefusals = 0;     // the connect dialog's pings refused
};

class MonitorStartupTest : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override
    {
        TargetInfo::Reset();
        unit_.SetConfig(SampleTpzUnitConfig());
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
    }

    SimKtpz unit_;
    IdleSink sink_;
    TpzMonitorEngine engine_{sink_};
    ScriptMonitorUi ui_{kComPort};
};

TEST_P(MonitorStartupTest, LeadsWhereTheStepSays)
{
    const StartupCase& c = GetParam();
    unit_.SetSchemaVersion(c.schema);
    unit_.SetFirmwareVersion(c.versionText);
    unit_.SetFirmwareInfo(c.schema < 5 ? "KTPZ-MAIN" : "", c.build, 3);
    if (c.pingRefusals)
        unit_.InjectFaults(TpzUser::kGetRunState, {.refuse = c.pingRefusals});
    if (c.refusals)
        ui_.whenConnected = [&] { unit_.InjectFaults(c.command, {.refuse = c.refusals}); };
    ui_.connects = c.connects;
    ui_.answers = c.answers;

    TargetInfo& info = TargetInfo::Current();
    EXPECT_EQ(MonitorStartup(engine_, info, ui_).Run(), c.result);
    EXPECT_EQ(ui_.log, c.log);
    EXPECT_EQ(ui_.waits, 0);
    EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    EXPECT_EQ(ui_.redraws, ui_.connected);
    if (c.result == MonitorStartup::Outcome::kReleased) {
        EXPECT_TRUE(engine_.Core().Link().IsOpen());
        EXPECT_TRUE(info.connected);
        // The worker knows the unit again by the record only where it is
        // the unit's: a blank one says so.
        EXPECT_EQ(engine_.Config().read, !c.blankRecord);
        EXPECT_EQ(engine_.Config().record.UnitName, c.blankRecord ? "" : "TAVREL KTPZ");
        EXPECT_EQ(ui_.captions[4], c.blankRecord ? "" : "DOOR 5:");
        // ... and by the unit's description as the attach steps left it.
        const monitor_common::UnitIdentity& kept = engine_.Core().ShownUnit();
        EXPECT_EQ(kept.schema, c.schema);
        EXPECT_EQ(kept.firmware, c.schema < 5 ? info.infoText : info.firmwareVersion);
        EXPECT_EQ(kept.build, c.schema < 5 ? info.build : 0);
    }
}

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<StartupCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

using R = MonitorStartup::Outcome;

const StartupCase kStartupCases[] = {
    {"attached at once", 5, 0, "KTPZ V05", 0, 0, {true}, {}, R::kReleased, {"connect", "captions"}},
    {"no answer to the connect ping, the dialog stays",
     5,
     0,
     "KTPZ V05",
     0,
     0,
     {true, true},
     {},
     R::kReleased,
     {"connect", kNoAnswer, "captions"},
     false,
     3},
    {"closed and No asks again, Yes leaves",
     5,
     0,
     "KTPZ V05",
     0,
     0,
     {false, false},
     {false, true},
     R::kLeave,
     {"connect", kExit, "connect", kExit}},
    {"another device, the dialog again",
     5,
     0,
     "QVDF V05",
     0,
     0,
     {true, false},
     {true},
     R::kLeave,
     {"connect", kNotKtpz, "connect", kExit}},
    {"silent after the identity check leaves",
     5,
     0,
     "KTPZ V05",
     TpzUser::kGetRunState,
     5,
     {true, true},
     {},
     R::kLeave,
     {"connect", kSilent}},
    {"port settings refused leaves",
     5,
     0,
     "KTPZ V05",
     TpzUser::kReadPortSettings,
     1,
     {true, true},
     {},
     R::kLeave,
     {"connect", kNoPorts}},
    {"record refused at build 35, Retry",
     4,
     35,
     "",
     TpzUser::kReadUnitConfig,
     1,
     {true},
     {true},
     R::kReleased,
     {"connect", kRetryRead, "captions"}},
    {"record refused at build 35, Cancel leaves",
     4,
     35,
     "",
     TpzUser::kReadUnitConfig,
     1,
     {true, true},
     {false},
     R::kLeave,
     {"connect", kRetryRead}},
    {"record refused at build 34 goes on silently",
     4,
     34,
     "",
     TpzUser::kReadUnitConfig,
     1,
     {true},
     {},
     R::kReleased,
     {"connect", "captions"}},
    {"record never read at build 34 goes on with a blank one",
     4,
     34,
     "",
     TpzUser::kReadUnitConfig,
     2,
     {true},
     {},
     R::kReleased,
     {"connect"},
     true},
};
INSTANTIATE_TEST_SUITE_P(Roads, MonitorStartupTest, ::testing::ValuesIn(kStartupCases), CaseName);

// A unit of schema 5 tells no build: its refused record is accepted even
// when an earlier, refused unit below schema 5 left its build behind.
TEST(MonitorStartupStaleBuild, UnitWithoutABuildGoesOnSilently)
{
    TargetInfo::Reset();
    SimKtpz unit;
    unit.SetConfig(SampleTpzUnitConfig());
    ASSERT_TRUE(unit.Start());
    unit.ExportAs(kComPort);
    IdleSink sink;
    TpzMonitorEngine engine(sink);
    ScriptMonitorUi ui(kComPort);

    TargetInfo& info = TargetInfo::Current();
    info.build = 35; // from the unit attached before
    unit.InjectFaults(TpzUser::kReadUnitConfig, {.refuse = 1});
    ui.connects = {true};
    EXPECT_EQ(MonitorStartup(engine, info, ui).Run(), R::kReleased);
    EXPECT_TRUE(ui.questions.empty());
}

} // namespace
