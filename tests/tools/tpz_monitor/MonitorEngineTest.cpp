// TpzMonitor's engine against the simulated KTPZ unit: the connect dialog's
// ping, the worker's life from start to exit, and the commands sharing the
// channel with it.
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
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

using namespace std::chrono_literals;

// Counts the readings the worker hands over; the test thread waits on it.
class CountingSink : public PollerSink {
public:
    void OnEvents() override {}
    void OnEventsLoaded() override {}
    // Takes each record as it is told.
    void OnCycle() override
    {
        const std::optional<CycleRecord> record = cycles ? cycles->Take() : std::nullopt;
        if (!record || !record->readings)
            return;
        {
            std::lock_guard<std::mutex> guard(lock_);
            ++readings_;
        }
        changed_.notify_all();
    }
    void OnLinkStatus(const LinkStatus&) override {}

    // The engine's handoff, set before its worker starts.
    CycleHandoff* cycles = nullptr;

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

// Connect opens the chosen port and pings the unit up to three times: an
// answer leaves the port open and marks the program connected; a port that
// would not open, or a unit that answers no ping, is told with why, and the
// port is left closed.
TEST_F(MonitorEngineTest, ConnectOpensThePortAndPingsTheUnit)
{
    using Result = ConnectPing::Result;
    // A port whose device is not there.
    constexpr int kNoPort = 97;
    ::setenv("PDU_COM97", "/nonexistent/pdu-tty", 1);
    const std::string noAnswer = "Could not communicate to TPZ on selected COM port.\n\nVerify that TPZ is powered "
                                 "and cable is properly connected.";
    struct Case {
        const char* name;
        int port;
        int refusals; // pings refused
        Result result;
        int pings;           // run-state requests the unit saw
        std::string message; // what the user is told (its start); empty: nothing
    } cases[] = {
        {"answered at once", kComPort, 0, Result::kAnswered, 1, ""},
        {"answered at the last ping", kComPort, 2, Result::kAnswered, 3, ""},
        {"no ping answered", kComPort, 3, Result::kNoAnswer, 3, noAnswer + "\n\nThe unit refused the request."},
        {"no such port", kNoPort, 0, Result::kNotOpened, 0, "Could not open the specified COM port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetInfo::Reset();
        unit_.ClearLog();
        unit_.ClearFaults();
        if (c.refusals)
            unit_.InjectFaults(TpzUser::kGetRunState, {.refuse = c.refusals});
        TpzMonitorEngine engine(sink_);
        sink_.cycles = &engine.Cycles();
        sink_.cycles = &engine.Cycles();
        ScriptMonitorUi ui(c.port);
        EXPECT_EQ(engine.Core().Connect(c.port, ui), c.result);
        const bool answered = c.result == Result::kAnswered;
        EXPECT_EQ(engine.Core().Link().IsOpen(), answered);
        EXPECT_EQ(TargetInfo::Current().connected, answered);
        const std::vector<int> sent = unit_.LoggedCommands();
        EXPECT_EQ(sent, std::vector<int>(size_t(c.pings), TpzUser::kGetRunState));
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].first.substr(0, c.message.size()), c.message);
            EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
        }
        EXPECT_EQ(ui.waits, 0);
        EXPECT_EQ(ui.boxesWhileWaiting, 0);
    }
    TargetInfo::Reset();
    ::unsetenv("PDU_COM97");
}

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
        TpzMonitorEngine engine(sink_);
        sink_.cycles = &engine.Cycles();
        sink_.cycles = &engine.Cycles();
        ASSERT_TRUE(engine.Core().Link().Open(kComPort, 115200));
        if (c.start) {
            ASSERT_TRUE(engine.Core().Start());
            EXPECT_FALSE(engine.Core().Start());
        }
        if (c.release) {
            const int before = sink_.Readings();
            ASSERT_TRUE(engine.Core().Release());
            ASSERT_TRUE(sink_.ReadingsAfter(before));
        }
        EXPECT_EQ(engine.Core().IsReleased(), c.release);
        if (c.silent)
            unit_.SetSilentFor(60000);
        engine.Core().Exit();
        EXPECT_FALSE(engine.Core().WorkerRunning());
        EXPECT_FALSE(engine.Core().Link().IsOpen());
        engine.Core().Exit();
        EXPECT_FALSE(engine.Core().Release());
        unit_.SetSilentFor(0);
    }
}

// A command while the worker polls gets the channel between two of the
// worker's exchanges, and the polling goes on after it.
TEST_F(MonitorEngineTest, CommandsShareTheChannelWithThePolling)
{
    TpzMonitorEngine engine(sink_);
    sink_.cycles = &engine.Cycles();
    ASSERT_TRUE(engine.Core().Link().Open(kComPort, 115200));
    ASSERT_TRUE(engine.Core().Start());
    ASSERT_TRUE(engine.Core().Release());
    ASSERT_TRUE(sink_.ReadingsAfter(0));

    ScriptMonitorUi ui(kComPort);
    CommandFlows flows(engine, ui);
    unit_.SetAlarmFlags(3, 0x7);
    ui.answers = {true};
    flows.ResetAlarms();
    flows.SetCpldOutput(0, true);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(unit_.AlarmClearCount(), 1);
    EXPECT_EQ(unit_.AlarmFlags(3), 0x3);
    EXPECT_EQ(unit_.CpldOutputs(), 0x0001);
    EXPECT_EQ(engine.Core().Link().Timeout(), GzpLink::kDefaultTimeoutMs);
    EXPECT_TRUE(sink_.ReadingsAfter(sink_.Readings()));

    ui.answers = {true};
    EXPECT_TRUE(flows.Exit());
    EXPECT_FALSE(engine.Core().WorkerRunning());
}

} // namespace
