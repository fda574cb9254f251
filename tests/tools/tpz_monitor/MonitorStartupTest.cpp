// TpzMonitor's start-up road where it depends on what the unit attached
// before left behind (the roads both KTPZ programs take are in
// tests/tools/tpz_common/KtpzStartupTest.cpp).
#include "MonitorStartup.h"

#include "IdleSink.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzSamples.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

using namespace tpz_monitor;
using program_common::TargetInfo;

namespace {

constexpr int kComPort = 16;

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
    EXPECT_EQ(MonitorStartup(engine, info, ui).Run(), MonitorStartup::Outcome::kReleased);
    EXPECT_TRUE(ui.questions.empty());
}

} // namespace
