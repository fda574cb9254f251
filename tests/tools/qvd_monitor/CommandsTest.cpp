#include "GzpLink.h"
#include "MonitorCommands.h"
#include "QvdMonitorEngine.h"
#include "SimQvdfFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

class CommandsTest : public SimQvdfTest {
protected:
    MonitorCommands commands{link};
};

struct CommandCase {
    const char* name;
    int command;
    int tries; // requests made when the unit refuses every one
    std::function<bool(MonitorCommands&)> run;
    std::function<bool(SimQvdf&)> done; // the unit carried it out
};

const CommandCase kCases[] = {
    {"reset energy", 147, 1, [](MonitorCommands& c) { return c.ResetPanelEnergy(1); },
     [](SimQvdf& s) { return s.EnergyResets(1) == 1 && s.EnergyResets(0) == 0; }},
    {"clear alarms", 139, 1, [](MonitorCommands& c) { return c.ClearAlarms(0); },
     [](SimQvdf& s) { return s.AlarmClears(0) == 1; }},
    {"set clock", 141, 1, [](MonitorCommands& c) { return c.SetClock(0x1'2345'6789LL); },
     [](SimQvdf& s) { return s.ClockSeconds() - 0x2345'6789u < 5; }},
    {"auto-zero", 150, MonitorCommands::kAutoZeroTries, [](MonitorCommands& c) { return c.SetAutoZero(true); },
     [](SimQvdf& s) { return s.AutoZero(); }},
    {"clear log", 20, MonitorCommands::kClearLogTries, [](MonitorCommands& c) { return c.ClearEventLog(2); },
     [](SimQvdf&) { return true; }},
};

TEST_F(CommandsTest, ConfirmedCommandsSucceed)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.run(commands));
        EXPECT_TRUE(c.done(sim));
        EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
    }
}

TEST_F(CommandsTest, RefusedCommandsFailAfterTheirTries)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimUnit::Faults refuse;
        refuse.refuse = 100;
        sim.InjectFaults(c.command, refuse);
        sim.ClearLog();
        EXPECT_FALSE(c.run(commands));
        EXPECT_EQ(int(sim.LoggedCommands().size()), c.tries);
        EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
        sim.ClearFaults();
    }
}

TEST_F(CommandsTest, ResetEnergyWaitsLongerForTheUnit)
{
    SimUnit::Faults slow;
    slow.delay = 1;
    slow.delayMs = 1000; // well past the usual 250 ms
    sim.InjectFaults(147, slow);
    EXPECT_TRUE(commands.ResetPanelEnergy(0));
    EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
}

// While the worker polls without pause, a command gets the channel after
// the exchange that is running: the channel's lock serves in turn.
TEST_F(CommandsTest, CommandWaitsOnlyForTheRunningExchange)
{
    struct : MonitorSink {
        void OnPanel(int) override {}
        void OnBreaker(int, int) override {}
        void OnSubfeed(int, int) override {}
        void OnClock(std::string) override {}
        void OnEventLog(int) override {}
    } sink;
    QvdfConfig config = FullConfig();
    sim.LoadConfig(config);
    QvdMonitorEngine engine(link, sink);
    engine.Config() = config;
    ASSERT_TRUE(engine.Release());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int round = 0; round < 20; ++round) {
        const size_t before = sim.Log().size();
        ASSERT_TRUE(commands.ClearAlarms(0));
        const auto log = sim.Log();
        size_t at = before;
        while (at < log.size() && log[at].payload.at(0) != 139)
            ++at;
        ASSERT_LT(at, log.size());
        // At most the worker's exchange in flight when the command asked,
        // and one more that had already asked for the lock.
        EXPECT_LE(at - before, 2u) << "round " << round;
    }
    engine.Exit();
}

} // namespace
