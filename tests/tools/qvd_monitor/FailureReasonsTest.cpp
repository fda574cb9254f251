// Every failure QvdMonitor tells, provoked for real: each unit operation
// against the simulated unit behind an adapter (the unit refuses, stays
// silent, its line is pulled while the request waits for its reply, or
// another unit is plugged in its place), each dump against a file that
// cannot be written. The message read back
// from the seam's script is the failure's own text, an empty line, and the
// reason from where the failure happened.
#include "CommandFlows.h"
#include "DumpFlows.h"
#include "LinkStatus.h"
#include "MonitorStartup.h"
#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "QvdPoller.h"
#include "ScriptMonitorUi.h"
#include "ShortWaits.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"
#include "UnitLog.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qvd_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

constexpr int kUnitPort = 23;
// The reply wait while the line is pulled mid-request: long enough that
// the hang-up, not the wait, ends the exchange (a wait that ran out would
// be told as no answer, not as a lost line).
constexpr int kPullWaitMs = 5000;

// One operation's world: the unit behind its adapter, the channel, the
// engine (never released, so only the operation talks to the unit) and the
// scripted user.
struct World {
    SimQvdf sim;
    UnpluggableUnit adapter{sim, kUnitPort};
    QuietSink sink;
    QvdMonitorEngine engine{sink};
    GzpLink& link = engine.Core().Link();
    ScriptMonitorUi ui{link};
    CommandTimeouts timeouts;

    bool OpenChannel() { return link.Open(kUnitPort, 115200); }
};

// The window's unit commands, with the request each one makes and its text
// when it fails.
struct UnitCommand {
    const char* name;
    int command;
    const char* text;
    std::function<void(CommandFlows&)> run;
};

const UnitCommand kUnitCommands[] = {
    {"reset energy", 147, "Failed to reset metering on this panel", [](CommandFlows& f) { f.ResetPanelEnergy(0); }},
    {"clear alarms", 139, "Failed to clear alarms on this panel", [](CommandFlows& f) { f.ClearAlarms(1); }},
    {"set clock", 141, "Failed to set the unit clock", [](CommandFlows& f) { f.SetClock(1700000000); }},
    {"auto-zero", 150, "Could not update AutoZero control", [](CommandFlows& f) { EXPECT_FALSE(f.SetAutoZero(true)); }},
    {"clear log", 20, "Could not clear the Event Log", [](CommandFlows& f) { f.ClearEventLog(0); }},
};

struct Operation {
    const char* name;
    int command; // the request made to fail
    std::string text;
    std::function<void(World&)> run;
    // A window command: one whose request went out unanswered may have
    // reached the unit, and says so.
    bool windowCommand;
};

struct Provocation {
    const char* name;
    LinkFailure reason;
    // Readies the unit so that the operation's command fails; runs the
    // operation through run.
    std::function<void(World&, int command, const std::function<void()>& run)> provoke;
};

SimUnit::Faults MakeFaults(int refuse, int noAnswer)
{
    SimUnit::Faults faults;
    faults.refuse = refuse;
    faults.noAnswer = noAnswer;
    return faults;
}

TEST(FailureReasons, UnitOperationsSayWhyTheyFailed)
{
    const auto command = [](std::function<void(CommandFlows&)> run) {
        return [run](World& w) {
            ASSERT_TRUE(w.OpenChannel());
            w.ui.answers = {true};
            CommandFlows flows(w.engine, w.ui, w.timeouts);
            run(flows);
        };
    };
    const auto road = [](World& w) {
        // The connect dialog comes back after the failure; it is closed then.
        w.ui.ports = {kUnitPort, 0};
        EXPECT_EQ(MonitorStartup(w.engine, w.ui, TargetInfo::Current(), false).Run(), MonitorStartup::Outcome::kLeave);
    };
    std::vector<Operation> operations;
    for (const UnitCommand& c : kUnitCommands)
        operations.push_back({c.name, c.command, c.text, command(c.run), true});
    operations.push_back({"schema read", 148, "Incorrect Schema Version: 0 (5 Required)", road, false});
    operations.push_back({"configuration", 32, "Could not load configuration", road, false});
    const Provocation provocations[] = {
        {"refused", LinkFailure::Refused,
         [](World& w, int cmd, const std::function<void()>& run) {
             w.sim.InjectFaults(cmd, MakeFaults(100, 0));
             run();
         }},
        {"silent", LinkFailure::Timeout,
         [](World& w, int cmd, const std::function<void()>& run) {
             w.sim.InjectFaults(cmd, MakeFaults(0, 100));
             ShortWaits::FromCommand(w.sim, w.link, cmd);
             w.timeouts.resetEnergyMs = ShortWaits::kWaitMs;
             run();
         }},
        {"line pulled mid-request", LinkFailure::LineLost,
         [](World& w, int cmd, const std::function<void()>& run) {
             // The unit keeps the request unanswered while the adapter is
             // pulled; every later try finds the line gone.
             w.sim.InjectFaults(cmd, MakeFaults(0, 1));
             LinkTimeouts slow;
             slow.replyMs = kPullWaitMs;
             w.link.SetTimeouts(slow);
             w.timeouts.resetEnergyMs = kPullWaitMs;
             auto asked = std::make_shared<std::promise<void>>();
             auto once = std::make_shared<std::atomic<bool>>(false);
             w.sim.OnRequest([asked, once, cmd](const SimUnit::Request& r) {
                 if (!r.payload.empty() && r.payload[0] == cmd && !once->exchange(true))
                     asked->set_value();
             });
             std::thread puller([&w, asked] {
                 asked->get_future().wait_for(std::chrono::seconds(10));
                 w.adapter.Unplug();
             });
             run();
             puller.join();
         }},
    };
    for (const Operation& op : operations) {
        for (const Provocation& p : provocations) {
            SCOPED_TRACE(std::string(op.name) + ", " + p.name);
            TargetInfo::Reset(TargetInfo::kNoSchema);
            World w;
            ASSERT_TRUE(w.adapter.PlugIn());
            w.sim.LoadConfig(SmallConfig());
            p.provoke(w, op.command, [&] { op.run(w); });
            ASSERT_EQ(w.ui.messages.size(), 1u);
            const LinkFailure reason = op.windowCommand && p.reason == LinkFailure::Timeout ? LinkFailure::Unconfirmed
                                                                                            : p.reason;
            EXPECT_EQ(w.ui.LastMessage(), op.text + "\n\n" + LinkFailureText(reason));
            EXPECT_EQ(w.ui.waits, 0);
            w.engine.Core().Exit();
        }
    }
}

// The line's state as the worker told it last.
class StateSink : public QuietSink {
public:
    void OnLinkStatus(const LinkStatus& status) override { state = status.state; }
    std::atomic<LinkStatus::State> state{LinkStatus::State::Live};
};

using State = LinkStatus::State;

// The window's unit behind its adapter, polled by a released worker that
// checks who is on the port at once, and another QVDF of the same firmware
// and another configuration. The silence rule's steady clock moves a second
// at each look, so a unit that stops answering is silent after a few
// requests.
struct Watched {
    Watched()
    {
        sim.LoadConfig(SmallConfig());
        QvdfConfig otherConfig = SmallConfig();
        otherConfig.Unit.UnitName = "OTHER UNIT";
        other.LoadConfig(otherConfig);
    }
    // Polling the window's unit.
    bool Start()
    {
        if (!adapter.PlugIn() || !link.Open(kUnitPort, 115200))
            return false;
        engine.Config() = SmallConfig();
        engine.Core().ShownUnit() = {5, "QVDF V05.001 SIM", 0};
        return engine.Core().Start() && engine.Core().Release() && Eventually([&] { return sim.Log().size() >= 10; });
    }
    bool Shows(State state)
    {
        return Eventually([&] { return sink.state == state; });
    }
    // The adapter moved to the other unit's cable, which the worker found.
    bool PlugInTheOther()
    {
        adapter.Unplug();
        return Shows(State::Lost) && adapter.PlugIn(other) && Shows(State::OtherUnit);
    }
    // The window's unit does not answer; with the port reopened first, the
    // worker has told the silence after the loss.
    bool SilenceTheUnit(bool reopen)
    {
        if (reopen) {
            adapter.Unplug();
            if (!Shows(State::Lost))
                return false;
        }
        ShortWaits::Now(link);
        sim.SetSilentFor(600000);
        return (!reopen || adapter.PlugIn()) && Shows(State::Silent);
    }
    void UnitAnswers()
    {
        link.SetTimeouts(LinkTimeouts{});
        sim.SetSilentFor(0);
    }
    // What the check of who is on the port asks of a unit, and nothing
    // else: unit is asked once more, so anything sent before is in its log.
    void OnlyChecked(const SimUnit& unit, const std::set<int>& checks, size_t from = 0)
    {
        const int asked = Asked(unit, 148);
        ASSERT_TRUE(Eventually([&] { return Asked(unit, 148) > asked; }));
        const std::vector<int> all = unit.LoggedCommands();
        const std::set<int> sent(all.begin() + long(std::min(from, all.size())), all.end());
        EXPECT_EQ(sent, checks);
    }

    SimQvdf sim;
    SimQvdf other;
    UnpluggableUnit adapter{sim, kUnitPort};
    StateSink sink;
    std::atomic<int> steadyS{0};
    QvdMonitorEngine engine{sink, [this] {
                                QvdPoller::Options quick;
                                quick.line.reopenMs = 2;
                                quick.line.recheckMs = 20;
                                quick.line.clocks.steady = [this] {
                                    return LinkWatch::Steady::time_point() + std::chrono::seconds(steadyS++);
                                };
                                return quick;
                            }()};
    GzpLink& link = engine.Core().Link();
};

// The adapter moved to another unit's cable: while the worker finds that
// unit on the port, each command is told as failed at once, without its
// question, the reason on a line of its own, and the unit is sent nothing
// but the worker's checks of who it is. Once the window's unit is back,
// commands go to it again.
TEST(FailureReasons, AnotherUnitOnThePortIsSentNoCommand)
{
    Watched w;
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(w.PlugInTheOther());
    for (const UnitCommand& c : kUnitCommands) {
        SCOPED_TRACE(c.name);
        ScriptMonitorUi ui(w.link);
        ui.answers = {true};
        CommandFlows flows(w.engine, ui);
        c.run(flows);
        EXPECT_TRUE(ui.questions.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.LastMessage(), std::string(c.text) + "\n\n" + LinkFailureText(LinkFailure::OtherUnit));
        EXPECT_EQ(ui.waits, 0);
    }
    w.OnlyChecked(w.other, {148, 80, 32});

    w.adapter.Unplug();
    ASSERT_TRUE(w.adapter.PlugIn(w.sim));
    ASSERT_TRUE(w.Shows(State::Live));
    ScriptMonitorUi ui(w.link);
    CommandFlows(w.engine, ui).ClearAlarms(1);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(w.sim.AlarmClears(1), 1);
    w.engine.Core().Exit();
}

// A port reopened, or a line that went silent, may lead to any unit: until
// the worker has found the window's unit there again, every command is told
// as failed at once, without its question, and nothing reaches the port but
// the worker's checks. The unit answering again gets commands again.
TEST(FailureReasons, CommandsWaitUntilTheUnitIsIdentifiedAgain)
{
    const struct {
        const char* name;
        bool reopen;
    } lines[] = {{"reopened port, the unit not answering yet", true}, {"silent line on the open port", false}};
    for (const auto& line : lines) {
        for (const UnitCommand& c : kUnitCommands) {
            SCOPED_TRACE(std::string(line.name) + ", " + c.name);
            Watched w;
            ASSERT_TRUE(w.Start());
            ASSERT_TRUE(w.SilenceTheUnit(line.reopen));
            const size_t from = w.sim.Log().size();
            ScriptMonitorUi ui(w.link);
            ui.answers = {true};
            CommandFlows flows(w.engine, ui);
            c.run(flows);
            EXPECT_TRUE(ui.questions.empty());
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.LastMessage(), std::string(c.text) + "\n\n" + LinkFailureText(LinkFailure::NotIdentified));
            EXPECT_EQ(ui.waits, 0);
            w.OnlyChecked(w.sim, {148}, from);

            w.UnitAnswers();
            ASSERT_TRUE(w.Shows(State::Live));
            ScriptMonitorUi later(w.link);
            CommandFlows(w.engine, later).ClearAlarms(1);
            EXPECT_TRUE(later.messages.empty()) << later.LastMessage();
            EXPECT_EQ(w.sim.AlarmClears(1), 1);
            w.engine.Core().Exit();
        }
    }
}

// Answers every question after whileEachAsked ran, as a user who answers
// once the line did what it did meanwhile.
class SlowUi : public ScriptMonitorUi {
public:
    using ScriptMonitorUi::ScriptMonitorUi;
    bool AskYesNo(const std::string& text, Icon icon, bool noIsDefault) override
    {
        if (whileEachAsked)
            whileEachAsked();
        return ScriptMonitorUi::AskYesNo(text, icon, noIsDefault);
    }
    std::function<void()> whileEachAsked;
};

// A command that asks first is given for the unit shown when it was
// pressed: answered Yes after the line was interrupted, it sends nothing,
// whoever answers on the port by then, and says why.
TEST(FailureReasons, AQuestionAnsweredAfterTheLineWasInterruptedSendsNothing)
{
    // The two that ask first: reset energy and clear log.
    const UnitCommand asking[] = {kUnitCommands[0], kUnitCommands[4]};
    const struct {
        const char* name;
        std::function<void(Watched&)> meanwhile;
        LinkFailure reason;
    } lines[] = {
        {"another unit found", [](Watched& w) { ASSERT_TRUE(w.PlugInTheOther()); }, LinkFailure::OtherUnit},
        {"the shown unit back on the reopened port",
         [](Watched& w) {
             w.adapter.Unplug();
             ASSERT_TRUE(w.Shows(State::Lost));
             ASSERT_TRUE(w.adapter.PlugIn());
             ASSERT_TRUE(w.Shows(State::Live));
         },
         LinkFailure::AttachChanged},
        {"the shown unit answering again after a silence",
         [](Watched& w) {
             ASSERT_TRUE(w.SilenceTheUnit(false));
             w.UnitAnswers();
             ASSERT_TRUE(w.Shows(State::Live));
         },
         LinkFailure::AttachChanged},
    };
    for (const auto& line : lines) {
        for (const UnitCommand& c : asking) {
            SCOPED_TRACE(std::string(line.name) + ", " + c.name);
            Watched w;
            ASSERT_TRUE(w.Start());
            const size_t from = w.sim.Log().size();
            SlowUi ui(w.link);
            ui.answers = {true};
            ui.whileEachAsked = [&] { line.meanwhile(w); };
            CommandFlows flows(w.engine, ui);
            c.run(flows);
            ASSERT_EQ(ui.questions.size(), 1u);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.LastMessage(), std::string(c.text) + "\n\n" + LinkFailureText(line.reason));
            EXPECT_EQ(ui.waits, 0);
            EXPECT_EQ(Asked(w.sim, c.command, from), 0);
            if (line.reason == LinkFailure::OtherUnit)
                w.OnlyChecked(w.other, {148, 80, 32});
            w.engine.Core().Exit();
        }
    }
}

TEST(FailureReasons, DumpsSayWhyTheFileWasNotWritten)
{
    struct Dump {
        const char* name;
        std::function<void(DumpFlows&)> run;
    } dumps[] = {
        {"readings", [](DumpFlows& f) { f.DumpReadings(LinkStatus()); }},
        {"event log", [](DumpFlows& f) { f.DumpEventLog(); }},
        {"configuration", [](DumpFlows& f) { f.DumpConfiguration(); }},
    };
    const std::string missing = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_no-such-folder/dump.txt";
    struct File {
        std::string path;
        std::string text; // the message without its reason
        std::string reason;
    } files[] = {
        {missing, "Could not create output file: " + missing, "No such file or directory"},
        {"/dev/full", "Could not write output file: /dev/full", "No space left on device"},
    };
    for (const Dump& d : dumps) {
        for (const File& f : files) {
            SCOPED_TRACE(std::string(d.name) + " to " + f.path);
            if (f.path == "/dev/full" && ::access("/dev/full", W_OK) != 0)
                continue;
            QuietSink sink;
            QvdMonitorEngine engine(sink);
            engine.Config() = SmallConfig();
            ScriptMonitorUi ui(engine.Core().Link());
            ui.saveFiles = {f.path};
            DumpFlows flows(engine, ui, true);
            d.run(flows);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].first, f.text + "\n\n" + f.reason);
            EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
            EXPECT_EQ(ui.waits, 0);
            engine.Core().Exit();
        }
    }
}

} // namespace

namespace {

// Leaving while the worker polls asks first, Yes the default: No keeps the
// worker polling and the port open; Yes stops and joins the worker, then
// closes the port. With nothing polling there is nothing to ask.
TEST(CommandFlowsExit, AsksWhilePollingThenStopsTheWorkerAndClosesThePort)
{
    World w;
    ASSERT_TRUE(w.adapter.PlugIn());
    ASSERT_TRUE(w.OpenChannel());
    ASSERT_TRUE(w.engine.Core().Start());
    CommandFlows flows(w.engine, w.ui);
    w.ui.answers = {false};
    EXPECT_FALSE(flows.Exit(true));
    EXPECT_EQ(w.ui.questions, std::vector<std::string>{"Are you sure you want to exit?"});
    EXPECT_EQ(w.ui.noDefaults, std::vector<bool>{false});
    EXPECT_TRUE(w.engine.Core().WorkerRunning());
    EXPECT_TRUE(w.link.IsOpen());

    w.ui.answers = {true};
    EXPECT_TRUE(flows.Exit(true));
    EXPECT_FALSE(w.engine.Core().WorkerRunning());
    EXPECT_FALSE(w.link.IsOpen());

    World idle;
    ASSERT_TRUE(idle.adapter.PlugIn());
    ASSERT_TRUE(idle.OpenChannel());
    EXPECT_TRUE(CommandFlows(idle.engine, idle.ui).Exit(false));
    EXPECT_TRUE(idle.ui.questions.empty());
    EXPECT_FALSE(idle.link.IsOpen());
}

} // namespace
