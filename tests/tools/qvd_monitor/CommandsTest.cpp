#include "CommandFlows.h"
#include "GzpLink.h"
#include "PassTaken.h"
#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "ScriptMonitorUi.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "UnitCommands.h"
#include "UnitLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

using namespace qvd_monitor;

namespace {

// The simulated unit on a pseudo-terminal and the engine's channel opened
// on it; the worker is started only where a test says so.
class CommandsTest : public ::testing::Test {
protected:
    static constexpr int kComPort = 29;

    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.ExportAs(kComPort);
        ASSERT_TRUE(link.Open(kComPort, 115200));
    }

    SimQvdf sim;
    QuietSink sink;
    QvdMonitorEngine engine{sink};
    GzpLink& link = engine.Core().Link();
};

struct CommandCase {
    const char* name;
    int command;
    int tries; // requests made when the unit refuses every one
    std::function<bool(GzpLink&, LinkFailure*)> run;
    std::function<bool(SimQvdf&)> done; // the unit carried it out
};

const CommandCase kCases[] = {
    {"reset energy", 147, 1, [](GzpLink& l, LinkFailure* why) { return ResetUnitEnergy(l, PassTaken(l), 1, {}, why); },
     [](SimQvdf& s) { return s.EnergyResets(1) == 1 && s.EnergyResets(0) == 0; }},
    {"clear alarms", 139, 1, [](GzpLink& l, LinkFailure* why) { return ClearUnitAlarms(l, PassTaken(l), 0, why); },
     [](SimQvdf& s) { return s.AlarmClears(0) == 1; }},
    {"set clock", 141, 1,
     [](GzpLink& l, LinkFailure* why) { return SetUnitClock(l, PassTaken(l), 0x1'2345'6789LL, why); },
     [](SimQvdf& s) { return s.ClockSeconds() - 0x2345'6789u < 5; }},
    {"auto-zero", 150, kAutoZeroTries,
     [](GzpLink& l, LinkFailure* why) { return SetUnitAutoZero(l, PassTaken(l), true, why); },
     [](SimQvdf& s) { return s.AutoZero(); }},
    {"clear log", 20, kClearLogTries,
     [](GzpLink& l, LinkFailure* why) { return ClearUnitEventLog(l, PassTaken(l), 2, why); },
     [](SimQvdf&) { return true; }},
};

TEST_F(CommandsTest, ConfirmedCommandsSucceed)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LinkFailure why = LinkFailure::Refused;
        EXPECT_TRUE(c.run(link, &why));
        EXPECT_EQ(why, LinkFailure::None);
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
        LinkFailure why = LinkFailure::None;
        EXPECT_FALSE(c.run(link, &why));
        EXPECT_EQ(why, LinkFailure::Refused);
        EXPECT_EQ(int(sim.LoggedCommands().size()), c.tries);
        EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
        sim.ClearFaults();
    }
}

TEST_F(CommandsTest, ResetEnergyWaitsLongerForTheUnit)
{
    // The wait the reset runs with: 3000 ms unless the commands were given
    // another.
    std::atomic<int> wait{0};
    sim.OnRequest([&](const SimUnit::Request& r) {
        if (!r.payload.empty() && r.payload[0] == 147)
            wait = link.Timeout();
    });
    EXPECT_TRUE(ResetUnitEnergy(link, PassTaken(link), 0));
    EXPECT_EQ(wait, 3000);
    EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
    sim.OnRequest(nullptr);

    // A reply later than the link's reply wait still counts.
    LinkTimeouts shortened;
    shortened.replyMs = 20;
    link.SetTimeouts(shortened);
    SimUnit::Faults slow;
    slow.delay = 1;
    slow.delayMs = 100;
    sim.InjectFaults(147, slow);
    CommandTimeouts longer;
    longer.resetEnergyMs = 1500;
    EXPECT_TRUE(ResetUnitEnergy(link, PassTaken(link), 0, longer));
    EXPECT_EQ(link.Timeout(), shortened.replyMs);
}

// A command of several tries given for the unit shown: the line is found
// silent, or another unit on it, while its first try waits for a reply.
// The later tries are held back, and the reason told is that the line was
// interrupted while the command was under way: one try went out and may
// have reached the unit, so the gate's "nothing was sent" would not be true.
TEST_F(CommandsTest, TriesThatStraddleAnInterruptionSayIt)
{
    const struct {
        const char* name;
        int command;
        std::function<bool(GzpLink&, const CommandPass&, LinkFailure*)> run;
    } cases[] = {
        {"auto-zero", 150,
         [](GzpLink& l, const CommandPass& p, LinkFailure* why) { return SetUnitAutoZero(l, p, true, why); }},
        {"clear log", 20,
         [](GzpLink& l, const CommandPass& p, LinkFailure* why) { return ClearUnitEventLog(l, p, 1, why); }},
    };
    for (const auto& c : cases) {
        for (LinkFailure shut : {LinkFailure::NotIdentified, LinkFailure::OtherUnit}) {
            SCOPED_TRACE(std::string(c.name) + ", " + LinkFailureText(shut));
            sim.ClearLog();
            link.Gate().Open();
            const CommandPass pass = PassTaken(link);
            // The first try is lost, and meanwhile the worker shuts the gate.
            SimUnit::Faults lost;
            lost.noAnswer = 1;
            sim.InjectFaults(c.command, lost);
            sim.OnRequest([&, shut](const SimUnit::Request& r) {
                if (!r.payload.empty() && r.payload[0] == c.command)
                    link.Gate().Close(shut);
            });
            LinkFailure why = LinkFailure::None;
            EXPECT_FALSE(c.run(link, pass, &why));
            sim.OnRequest(nullptr);
            EXPECT_EQ(why, LinkFailure::Interrupted);
            EXPECT_EQ(Asked(sim, c.command), 1);
        }
    }
    link.Gate().Open();
}

// While the worker polls without pause, a command gets the channel after
// the exchange that is running: the channel's lock serves in turn. At line
// speed an exchange lasts milliseconds, so a test thread descheduled for a
// moment on a busy machine still sees the worker's turn count, not its own
// delay; an unfair lock lets the worker take dozens of turns in a row.
TEST_F(CommandsTest, CommandWaitsOnlyForTheRunningExchange)
{
    QvdfConfig config = FullConfig();
    sim.LoadConfig(config);
    sim.SetLineSpeed(true);
    engine.Config() = config;
    ASSERT_TRUE(engine.Core().Start());
    // The worker polls once its first request has reached the unit.
    auto polling = std::make_shared<std::promise<void>>();
    auto once = std::make_shared<std::atomic<bool>>(false);
    sim.OnRequest([polling, once](const SimUnit::Request&) {
        if (!once->exchange(true))
            polling->set_value();
    });
    ASSERT_TRUE(engine.Core().Release());
    ASSERT_EQ(polling->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    sim.OnRequest(nullptr);
    for (int round = 0; round < 20; ++round) {
        const size_t before = sim.Log().size();
        ASSERT_TRUE(ClearUnitAlarms(link, PassTaken(link), 0));
        const auto log = sim.Log();
        size_t at = before;
        while (at < log.size() && log[at].payload.at(0) != 139)
            ++at;
        ASSERT_LT(at, log.size());
        // The worker's exchange in flight when the command asked, one more
        // that had already asked for the lock, and one for a scheduling
        // delay between reading the log and asking.
        EXPECT_LE(at - before, 3u) << "round " << round;
    }
    engine.Core().Exit();
}

// The commands as the user meets them: the reset and the clearing of a log
// ask first (No the default, nothing sent on No); a refusal is told with
// the command's own text and icon and the unit's refusal on a line of its
// own, never under the busy cursor.
TEST_F(CommandsTest, FlowsAskFirstAndTellARefusal)
{
    using Icon = FlowUi::Icon;
    const std::string kResetQuestion = "Are you sure you want to reset all kWH metering for this panel?";
    const std::string kClearQuestion = "Are you sure you want to clear the Event Log?";
    const std::string refused = std::string("\n\n") + LinkFailureText(LinkFailure::Refused);
    struct Case {
        const char* name;
        int command;
        int refused;
        std::vector<bool> answers;
        std::function<void(CommandFlows&)> run;
        int sent;
        std::vector<std::pair<std::string, Icon>> told;
        std::string question; // empty: none asked
    } cases[] = {
        {"reset energy, No", 147, 0, {false}, [](CommandFlows& f) { f.ResetPanelEnergy(0); }, 0, {}, kResetQuestion},
        {"reset energy, Yes", 147, 0, {true}, [](CommandFlows& f) { f.ResetPanelEnergy(0); }, 1, {}, kResetQuestion},
        {"reset energy refused",
         147,
         1,
         {true},
         [](CommandFlows& f) { f.ResetPanelEnergy(0); },
         1,
         {{"Failed to reset metering on this panel" + refused, Icon::None}},
         kResetQuestion},
        {"clear alarms refused",
         139,
         1,
         {},
         [](CommandFlows& f) { f.ClearAlarms(1); },
         1,
         {{"Failed to clear alarms on this panel" + refused, Icon::Error}},
         ""},
        {"set clock refused",
         141,
         1,
         {},
         [](CommandFlows& f) { f.SetClock(0); },
         1,
         {{"Failed to set the unit clock" + refused, Icon::Error}},
         ""},
        {"auto-zero refused",
         150,
         3,
         {},
         [](CommandFlows& f) { EXPECT_FALSE(f.SetAutoZero(true)); },
         3,
         {{"Could not update AutoZero control" + refused, Icon::Error}},
         ""},
        {"auto-zero", 150, 2, {}, [](CommandFlows& f) { EXPECT_TRUE(f.SetAutoZero(true)); }, 3, {}, ""},
        {"clear log, No", 20, 0, {false}, [](CommandFlows& f) { f.ClearEventLog(1); }, 0, {}, kClearQuestion},
        {"clear log, Yes", 20, 0, {true}, [](CommandFlows& f) { f.ClearEventLog(1); }, 1, {}, kClearQuestion},
        {"clear log, confirmed on the last try",
         20,
         2,
         {true},
         [](CommandFlows& f) { f.ClearEventLog(1); },
         3,
         {},
         kClearQuestion},
        {"clear log refused",
         20,
         3,
         {true},
         [](CommandFlows& f) { f.ClearEventLog(1); },
         3,
         {{"Could not clear the Event Log" + refused, Icon::Error}},
         kClearQuestion},
    };
    // Never started: the unit sees only the flows' requests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearFaults();
        sim.ClearLog();
        if (c.refused)
            sim.InjectFaults(c.command, [&] {
                SimUnit::Faults f;
                f.refuse = c.refused;
                return f;
            }());
        ScriptMonitorUi ui(link);
        ui.answers.assign(c.answers.begin(), c.answers.end());
        CommandFlows flows(engine, ui);
        c.run(flows);
        EXPECT_EQ(sim.LoggedCommands(), std::vector<int>(size_t(c.sent), c.command));
        EXPECT_EQ(ui.messages, c.told);
        EXPECT_EQ(ui.waitsAtMessages, std::vector<int>(c.told.size(), 0));
        EXPECT_EQ(ui.waits, 0);
        if (c.question.empty()) {
            EXPECT_TRUE(ui.questions.empty());
        } else {
            EXPECT_EQ(ui.questions, std::vector<std::string>{c.question});
            EXPECT_EQ(ui.noDefaults, std::vector<bool>{true});
        }
        EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
    }
}

} // namespace
