// TpzMonitor's engine against the simulated KTPZ unit: the worker's life
// from start to exit, and the commands sharing the channel with it.
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"

#include "CommandFlows.h"
#include "PollerSink.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

using namespace tpz_monitor;
using namespace monitor_common;
using namespace tpz_common;

namespace {

using namespace std::chrono_literals;

// Counts the readings the worker hands over; the test thread waits on it.
class CountingSink : public PollerSink {
public:
    void OnEvent(std::unique_ptr<TpzUser::Event>) override {}
    void OnEventsLoaded() override {}
    void OnClock(std::unique_ptr<std::string>) override {}
    void OnReadings(std::unique_ptr<TpzReadings>) override
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            ++readings_;
        }
        changed_.notify_all();
    }
    void OnEnergy(std::unique_ptr<float>) override {}
    void OnCpldInputs(uint16_t) override {}
    void OnLinkStatus(const LinkStatus&) override {}

    // Waits up to 5 s for n more readings than were counted at from.
    bool ReadingsAfter(int from, int n = 1)
    {
        std::unique_lock<std::mutex> lock(lock_);
        return changed_.wait_for(lock, 5s, [&] { return readings_ >= from + n; });
    }
    int Readings()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return readings_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int readings_ = 0;
};

class MonitorEngineTest : public ::testing::Test {
protected:
    static constexpr int kComPort = 24;

    void SetUp() override
    {
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
    }

    SimKtpz unit_;
    CountingSink sink_;
};

// Exit ends the worker and closes the port in every state the window can
// leave in, and may run again; the worker cannot be released afterwards.
TEST_F(MonitorEngineTest, ExitStopsTheWorkerThenClosesThePortInEveryState)
{
    struct Case {
        const char* name;
        bool start, release, silent;
    } cases[] = {
        {"never started", false, false, false},
        {"waiting for its release", true, false, false},
        {"polling", true, true, false},
        {"polling a silent unit", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TpzMonitorEngine engine(sink_, TargetInfo::Current());
        ASSERT_TRUE(engine.Link().Open(kComPort, 115200));
        if (c.start) {
            ASSERT_TRUE(engine.Start());
            EXPECT_FALSE(engine.Start());
        }
        if (c.release) {
            const int before = sink_.Readings();
            ASSERT_TRUE(engine.Release());
            ASSERT_TRUE(sink_.ReadingsAfter(before));
        }
        EXPECT_EQ(engine.IsReleased(), c.release);
        if (c.silent)
            unit_.SetSilentFor(60000);
        engine.Exit();
        EXPECT_FALSE(engine.WorkerRunning());
        EXPECT_FALSE(engine.Link().IsOpen());
        engine.Exit();
        EXPECT_FALSE(engine.Release());
        unit_.SetSilentFor(0);
    }
}

// A command while the worker polls gets the channel between two of the
// worker's exchanges, and the polling goes on after it.
TEST_F(MonitorEngineTest, CommandsShareTheChannelWithThePolling)
{
    TpzMonitorEngine engine(sink_, TargetInfo::Current());
    ASSERT_TRUE(engine.Link().Open(kComPort, 115200));
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(engine.Release());
    ASSERT_TRUE(sink_.ReadingsAfter(0));

    ScriptMonitorUi ui(engine.Link(), kComPort);
    CommandFlows flows(engine, ui);
    unit_.SetAlarmFlags(3, 0x7);
    ui.answers = {true};
    flows.ResetAlarms();
    flows.SetCpldOutput(0, true);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(unit_.AlarmClearCount(), 1);
    EXPECT_EQ(unit_.AlarmFlags(3), 0x3);
    EXPECT_EQ(unit_.CpldOutputs(), 0x0001);
    EXPECT_EQ(engine.Link().Timeout(), GzpLink::kDefaultTimeoutMs);
    EXPECT_TRUE(sink_.ReadingsAfter(sink_.Readings()));

    ui.answers = {true};
    EXPECT_TRUE(flows.Exit());
    EXPECT_FALSE(engine.WorkerRunning());
}

} // namespace
