// The engine that owns TpzConfig's channel: the port the start-up opened is
// the one Install uses and Disconnect closes; demo mode opens none.
#include "TpzConfigEngine.h"

#include "PortSettings.h"
#include "ScriptConfigUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"

#include <gtest/gtest.h>

using namespace tpz_config;
using program_common::TargetInfo;

namespace {

constexpr int kComPort = 16;

class TpzConfigEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The TargetInfo that engines read through Current() starts fresh for each test.
        TargetInfo::Reset();
        unit_.SetRestartSilenceMs(50);
        unit_.SetConfig(SampleTpzUnitConfig());
        ASSERT_TRUE(unit_.Start());
        // The simulated unit answers on port 16, the port the script's ChooseConnection returns.
        unit_.ExportAs(kComPort);
    }

    SimKtpz unit_;
    ScriptConfigUi ui_;
};

TEST_F(TpzConfigEngineTest, DisconnectClosesThePortTheStartupOpened)
{
    for (bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo" : "unit");
        TpzConfigEngine engine(TargetInfo::Current(), demo);
        // A fresh script for each pass, so the log and ports of the unit pass don't carry into
        // demo.
        ui_ = ScriptConfigUi();
        ui_.ports = {kComPort};
        ASSERT_EQ(engine.Start(ui_), ConfigStartup::Result::kShown);
        // Demo mode is handed the port too but leaves it closed.
        EXPECT_EQ(engine.Link().IsOpen(), !demo);
        engine.Disconnect();
        EXPECT_FALSE(engine.Link().IsOpen());
        // Nothing is left to close the second time.
        engine.Disconnect();
        EXPECT_FALSE(engine.Link().IsOpen());
    }
}

TEST_F(TpzConfigEngineTest, InstallGoesOutOnThePortUntilItIsClosed)
{
    TpzConfigEngine engine(TargetInfo::Current(), false);
    ui_.ports = {kComPort};
    ASSERT_EQ(engine.Start(ui_), ConfigStartup::Result::kShown);
    TpzUnitConfig config = SampleTpzUnitConfig();
    config.UnitName = "INSTALLED";
    // On failure, the last message shown is printed with the assertion.
    EXPECT_TRUE(engine.Install(config, true, ui_)) << ui_.LastMessage();
    EXPECT_EQ(unit_.CommitCount(), 1);
    EXPECT_EQ(unit_.Committed().UnitName, "INSTALLED");

    engine.Disconnect();
    ui_ = ScriptConfigUi();
    // After Disconnect the install never reaches the unit: the commit count stays 1, the box names
    // the closed port, and the busy state is never raised.
    EXPECT_FALSE(engine.Install(config, true, ui_));
    EXPECT_EQ(unit_.CommitCount(), 1);
    EXPECT_EQ(ui_.LastMessage(), "Failed to write the configuration\n\nThe port to the unit is not open.");
    EXPECT_EQ(ui_.waits, 0);
}

} // namespace
