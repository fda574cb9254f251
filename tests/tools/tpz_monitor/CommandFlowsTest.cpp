// TpzMonitor's unit commands and its exit as the user meets them, against
// the simulated KTPZ unit behind an adapter that can be unplugged or whose
// cable can be moved to another unit, the user's answers from a script.
#include "CommandFlows.h"

#include "CpldOutputs.h"
#include "IdleSink.h"
#include "ScriptMonitorUi.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzCommands.h"
#include "TpzMonitorEngine.h"
#include "TpzUser.h"
#include "UnitCommands.h"
#include "UnitLog.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

using Icon = FlowUi::Icon;

// Not the units' own guard: the EPO command writes the program's setting.
constexpr uint16_t kEpoGuard = 0x5AA5;

class CommandFlowsTest : public ::testing::Test {
protected:
    static constexpr int kComPort = 23;

    void SetUp() override
    {
        unit_.SetEpoGuard(kEpoGuard);
        ASSERT_TRUE(adapter_.PlugIn());
        ASSERT_TRUE(engine_.Core().Link().Open(kComPort, 115200)) << engine_.Core().Link().LastOpenReason();
        // The busy state as each request reaches the unit.
        unit_.OnRequest([this](const SimUnit::Request&) {
            std::lock_guard<std::mutex> guard(lock_);
            busyAtRequests_.push_back(ui_.busy);
        });
    }

    // The unit's thread, which looks at the script and the busy record, ends
    // before either goes.
    void TearDown() override { unit_.Stop(); }

    int Sent(int command) const
    {
        const std::vector<int> commands = unit_.LoggedCommands();
        return int(std::count(commands.begin(), commands.end(), command));
    }
    std::vector<int> BusyAtRequests()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return busyAtRequests_;
    }

    SimKtpz unit_;
    UnpluggableUnit adapter_{unit_, kComPort};
    IdleSink sink_;
    TpzMonitorEngine engine_{sink_};
    ScriptMonitorUi ui_{kComPort};
    std::mutex lock_;
    std::vector<int> busyAtRequests_;
};

struct Command {
    const char* name;
    int command;
    const char* question; // asked first, No the default; nullptr: none
    const char* failure;
    std::function<void(CommandFlows&)> run;
    std::function<bool(const SimKtpz&)> done; // the unit carried it out, once
    bool showsOutputs = false;                // the CPLD Write boxes are shown the word after it
};

void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

constexpr int64_t kClockSet = 1700000000;

const Command kCommands[] = {
    {"set time", TpzUser::kSetClock, nullptr, "Failed to set clock on the KTPZ",
     [](CommandFlows& f) { f.SetClock(kClockSet); },
     [](const SimKtpz& u) { return u.UnitClock() - uint32_t(kClockSet) < 5; }},
    {"reset kWh", TpzUser::kResetEnergy, "Are you sure you want to reset all kWH metering?", "Failed to reset metering",
     [](CommandFlows& f) { f.ResetEnergy(); }, [](const SimKtpz& u) { return u.EnergyResetCount() == 1; }},
    {"clear log", TpzUser::kClearEventLog, "Are you sure you want to clear the event log?", "Failed to clear event log",
     [](CommandFlows& f) { f.ClearEventLog(); }, [](const SimKtpz& u) { return u.EventLogClearCount() == 1; }},
    {"reset alarms", TpzUser::kClearAlarms, "Are you sure you want to reset all alarms?", "Failed to clear alarms",
     [](CommandFlows& f) { f.ResetAlarms(); }, [](const SimKtpz& u) { return u.AlarmClearCount() == 1; }},
    {"CPLD output", TpzUser::kWriteCpldRegister, nullptr, "Failed to write the CPLD outputs",
     [](CommandFlows& f) { f.SetCpldOutput(5, true); }, [](const SimKtpz& u) { return u.CpldOutputs() == 0x0020; },
     true},
    // The unit takes register 1 only with its guard.
    {"trigger EPO", TpzUser::kWriteCpldRegister, nullptr, "Failed to trigger EPO",
     [](CommandFlows& f) { f.TriggerEpo(kEpoGuard); }, [](const SimKtpz& u) { return u.EpoCount() == 1; }},
};

// Answered No, a command sends nothing and shows nothing more; answered Yes
// (or unasked), one request goes out under the busy state, the unit carries
// it out and nothing is told. The raised reply wait is back at the link's.
TEST_F(CommandFlowsTest, AskedFirstThenSentUnderTheBusyState)
{
    CommandFlows flows(engine_, ui_);
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        unit_.ClearLog();
        ui_.log.clear();
        {
            std::lock_guard<std::mutex> guard(lock_);
            busyAtRequests_.clear();
        }
        std::vector<std::string> shown;
        if (c.question) {
            ui_.answers = {false};
            c.run(flows);
            EXPECT_TRUE(unit_.LoggedCommands().empty());
            EXPECT_EQ(ui_.log, std::vector<std::string>{std::string("? ") + c.question});
            EXPECT_FALSE(c.done(unit_));
            ui_.answers = {true};
            shown = {ui_.log[0], ui_.log[0]};
        }
        c.run(flows);
        EXPECT_EQ(Sent(c.command), 1);
        EXPECT_EQ(BusyAtRequests(), std::vector<int>{1});
        EXPECT_EQ(ui_.waits, 0);
        if (c.command == TpzUser::kClearEventLog)
            shown.push_back("cleared");
        EXPECT_EQ(ui_.log, shown);
        EXPECT_TRUE(c.done(unit_));
        EXPECT_EQ(engine_.Core().Link().Timeout(), GzpLink::kDefaultTimeoutMs);
    }
    EXPECT_TRUE(ui_.messages.empty()) << ui_.LastMessage();
    EXPECT_EQ(ui_.noDefaults, std::vector<bool>(6, true));
    EXPECT_EQ(unit_.CpldOutputWrites(), 1) << "the EPO writes no output word";
    // The boxes show the word the unit took.
    EXPECT_EQ(ui_.cpldWords, std::vector<uint16_t>{0x0020});
}

TEST_F(CommandFlowsTest, ClearLogEmptiesTheListOnlyWhenTheUnitClearedIt)
{
    CommandFlows flows(engine_, ui_);
    unit_.AddEvent(2000, 0, 0);
    SimUnit::Faults refuse;
    refuse.refuse = 2;
    unit_.InjectFaults(TpzUser::kClearEventLog, refuse);
    ui_.answers = {true};
    flows.ClearEventLog();
    EXPECT_EQ(Sent(TpzUser::kClearEventLog), 3);
    EXPECT_EQ(unit_.EventCount(), 0);
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"? Are you sure you want to clear the event log?", "cleared"}));

    refuse.refuse = 3;
    unit_.InjectFaults(TpzUser::kClearEventLog, refuse);
    ui_.log.clear();
    ui_.answers = {true};
    flows.ClearEventLog();
    ASSERT_EQ(ui_.log.size(), 2u);
    EXPECT_EQ(ui_.log[1], "! Failed to clear event log\n\nThe unit refused the request.");
}

// How a command fails, and the reason the message then gives.
enum class Provoked { Refusal, Silence, LineLost, LineGone };

struct Failure {
    const char* name;
    Provoked how;
    const char* reason;
};

void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }

const Failure kFailures[] = {
    {"refused", Provoked::Refusal, "The unit refused the request."},
    {"silent unit", Provoked::Silence,
     "The unit did not answer the command in time: the command may or may not have reached it."},
    {"line lost mid-command", Provoked::LineLost,
     "The line to the unit is gone (the adapter was unplugged or its port closed)."},
    {"line gone before", Provoked::LineGone,
     "The line to the unit is gone (the adapter was unplugged or its port closed)."},
};

class CommandFailureTest : public CommandFlowsTest,
                           public ::testing::WithParamInterface<std::tuple<Command, Failure>> {};

// Each failure keeps the command's own text and adds why on a line of its
// own, told once the busy state is over; the window's boxes keep the word
// the unit holds and its event list stays.
TEST_P(CommandFailureTest, FailureSaysWhy)
{
    const Command& c = std::get<0>(GetParam());
    const Failure& f = std::get<1>(GetParam());
    CommandTimeouts timeouts;
    std::thread unplug;
    std::promise<void> requested;
    std::atomic<bool> seen{false};
    // Waits long enough that only the line's end can cut them short.
    const auto waitForTheLine = [&] {
        LinkTimeouts patient;
        patient.replyMs = 20000;
        engine_.Core().Link().SetTimeouts(patient);
        timeouts = {patient.replyMs, patient.replyMs, patient.replyMs};
    };
    switch (f.how) {
    case Provoked::Refusal: {
        SimUnit::Faults refuse;
        refuse.refuse = 100;
        unit_.InjectFaults(c.command, refuse);
        break;
    }
    case Provoked::Silence:
        unit_.SetSilentFor(60000);
        ShortWaits::Now(engine_.Core().Link());
        timeouts = {ShortWaits::kWaitMs, ShortWaits::kWaitMs, ShortWaits::kWaitMs};
        break;
    case Provoked::LineGone:
        waitForTheLine();
        adapter_.Unplug();
        break;
    case Provoked::LineLost: {
        // The request goes unanswered and the adapter is pulled while the
        // channel waits. The unit's own thread cannot stop itself.
        SimUnit::Faults silent;
        silent.noAnswer = 100;
        unit_.InjectFaults(c.command, silent);
        waitForTheLine();
        unit_.OnRequest([&](const SimUnit::Request& r) {
            if (!r.payload.empty() && r.payload[0] == c.command && !seen.exchange(true))
                requested.set_value();
        });
        unplug = std::thread([&] {
            requested.get_future().wait_for(std::chrono::seconds(20));
            adapter_.Unplug();
        });
        break;
    }
    }
    ui_.answers = {true};
    CommandFlows flows(engine_, ui_, timeouts);
    c.run(flows);
    if (unplug.joinable())
        unplug.join();
    unit_.OnRequest(nullptr);
    if (f.how == Provoked::LineLost) {
        EXPECT_TRUE(seen) << "the command never reached the unit";
    }

    std::vector<std::string> log;
    if (c.question)
        log.push_back(std::string("? ") + c.question);
    log.push_back(std::string("! ") + c.failure + "\n\n" + f.reason);
    EXPECT_EQ(ui_.log, log);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].second, Icon::None);
    EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    EXPECT_EQ(ui_.waits, 0);
    EXPECT_EQ(engine_.Core().Link().Timeout(), engine_.Core().Link().Timeouts().replyMs);
    EXPECT_EQ(ui_.cpldWords, std::vector<uint16_t>(c.showsOutputs ? 1 : 0, 0));
    EXPECT_EQ(engine_.Cpld().Word(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFailureTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::ValuesIn(kFailures)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_"
                                 + std::get<1>(info.param).name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum((unsigned char)ch); },
                                 '_');
                             return name;
                         });

// The line's state as the worker told it last.
class StateSink : public IdleSink {
public:
    void OnLinkStatus(const LinkStatus& status) override { state = status.state; }
    std::atomic<LinkStatus::State> state{LinkStatus::State::Live};
};

// The adapter moved to another KTPZ's cable: while the worker finds that
// unit on the port, each command is told as failed at once, without its
// question, the reason on a line of its own; the output boxes go back to the
// word the window's unit holds, and the other unit is sent nothing but the
// worker's checks of who it is. Once the window's unit is back, commands go
// to it again.
TEST(CommandFlowsOtherUnit, AnotherUnitOnThePortIsSentNoCommand)
{
    using State = LinkStatus::State;
    constexpr int kPort = 24;
    SimKtpz unit;
    SimKtpz other;
    other.SetFirmwareVersion("KTPZ V05.002 B40");
    UnpluggableUnit adapter(unit, kPort);
    ASSERT_TRUE(adapter.PlugIn());
    TargetInfo target;
    target.schema = 5;
    target.firmwareVersion = "KTPZ V05.001 B35";
    TpzPoller::Options quick;
    quick.line.reopenMs = 2;
    quick.line.recheckMs = 20;
    StateSink sink;
    TpzMonitorEngine engine(sink, quick);
    engine.Core().ShownUnit() = monitor_common::ShownIdentity(target);
    ASSERT_TRUE(engine.Core().Link().Open(kPort, 115200)) << engine.Core().Link().LastOpenReason();
    ASSERT_TRUE(engine.Core().Start());
    ASSERT_TRUE(engine.Core().Release());
    ASSERT_TRUE(Eventually([&] { return unit.Log().size() >= 10; }));

    adapter.Unplug();
    ASSERT_TRUE(adapter.PlugIn(other));
    ASSERT_TRUE(Eventually([&] { return sink.state == State::OtherUnit; }));
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        ScriptMonitorUi ui(kPort);
        ui.answers = {true};
        CommandFlows flows(engine, ui);
        c.run(flows);
        EXPECT_EQ(
            ui.log,
            std::vector<std::string>{std::string("! ") + c.failure + "\n\n" + LinkFailureText(LinkFailure::OtherUnit)});
        EXPECT_EQ(ui.waits, 0);
        // The boxes go back to the word the unit holds.
        EXPECT_EQ(ui.cpldWords, std::vector<uint16_t>(c.showsOutputs ? 1 : 0, 0));
    }
    EXPECT_EQ(engine.Cpld().Word(), 0);
    // A check the unit logs after the commands: whatever they had sent
    // would be logged before it.
    const int checks = Asked(other, TpzUser::kGetSchemaVersion);
    ASSERT_TRUE(Eventually([&] { return Asked(other, TpzUser::kGetSchemaVersion) > checks; }));
    EXPECT_EQ(Commands(other), (std::set<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware}));

    adapter.Unplug();
    ASSERT_TRUE(adapter.PlugIn(unit));
    ASSERT_TRUE(Eventually([&] { return sink.state == State::Live; }));
    ScriptMonitorUi ui(kPort);
    ui.answers = {true};
    CommandFlows(engine, ui).ResetEnergy();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(unit.EnergyResetCount(), 1);
    engine.Core().Exit();
}

// The window's unit and its sibling, of the same firmware and schema but
// with another unit name and serial number, behind one adapter, with the
// worker polling the unit (TpzCommands.h). The unit on the port changes in
// either of the two ways: the adapter unplugged and plugged back into the
// next unit's cable, or the adapter left in and its cable moved.
struct Swap {
    const char* name;
    bool replugged;
};

void PrintTo(const Swap& swap, std::ostream* out) { *out << swap.name; }

class CommandFlowsSwapTest : public CommandsAcrossMovesFixture<TpzCommands>,
                             public ::testing::WithParamInterface<Swap> {
protected:
    static constexpr int kPort = TpzCommands::kPort;

    // A second at each look: three unanswered requests in a row are a
    // silence at once.
    void SetUp() override
    {
        CommandsAcrossMovesFixture<TpzCommands>::SetUp();
        rig.StartTheClock();
    }

    // The line goes to next, which answers nothing; back once the worker
    // has told the silence.
    void Silence(SimUnit& next)
    {
        ShortWaits::Now(engine.Core().Link());
        if (GetParam().replugged) {
            rig.adapter.Unplug();
            rig.cable.MoveTo(next, 600000);
            ASSERT_TRUE(rig.adapter.PlugIn());
        } else {
            rig.cable.MoveTo(next, 600000);
        }
        ASSERT_TRUE(Eventually([&] { return LastState() == State::Silent; }));
    }
    // The line goes to next, which answers once the worker has told the
    // silence.
    void LeaveFor(SimUnit& next)
    {
        ASSERT_NO_FATAL_FAILURE(Silence(next));
        engine.Core().Link().SetTimeouts(LinkTimeouts{});
        rig.cable.SetSilentFor(0);
    }
    // How often command reached to.
    int Reached(const SimUnit& to, int command) const
    {
        const std::vector<int> all = rig.cable.CommandsTo(to);
        return int(std::count(all.begin(), all.end(), command));
    }
};

// The question is up while the unit is swapped for its sibling and the
// worker finds it on the port: the Yes sends the sibling nothing, and the
// failure says another unit is there. Its record is what tells it apart.
TEST_P(CommandFlowsSwapTest, AQuestionAnsweredOnceTheSiblingIsFoundSendsItNothing)
{
    ScriptMonitorUi ui(kPort);
    ui.answers = {true};
    ui.whileAsked = [&] {
        ASSERT_NO_FATAL_FAILURE(LeaveFor(monitor.sibling));
        ASSERT_TRUE(Eventually([&] { return LastState() == State::OtherUnit; }));
    };
    CommandFlows(engine, ui).ResetEnergy();
    EXPECT_EQ(ui.log,
              (std::vector<std::string>{std::string("? ") + kAskResetEnergy,
                                        std::string("! ") + kMsgResetEnergyFailed + "\n\n"
                                            + LinkFailureText(LinkFailure::OtherUnit)}));
    EXPECT_EQ(ui.waits, 0);
    // A check that reaches the sibling after the command: whatever the
    // command had sent would have reached it before.
    const int checks = Reached(monitor.sibling, TpzUser::kGetSchemaVersion);
    ASSERT_TRUE(Eventually([&] { return Reached(monitor.sibling, TpzUser::kGetSchemaVersion) > checks; }));
    EXPECT_EQ(rig.CommandsThroughTheCable(monitor.sibling),
              (std::set<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware, TpzUser::kReadUnitConfig}));
    EXPECT_EQ(monitor.sibling.EnergyResetCount(), 0);
    EXPECT_EQ(monitor.unit.EnergyResetCount(), 0);
}

// While the reopened or silent port has not answered the worker's check,
// no unit is known to be on it: each command is refused at once with that
// reason, unasked, and nothing but the check's requests reaches the line.
TEST_P(CommandFlowsSwapTest, CommandsBeforeTheCheckHasAnAnswerAreRefusedUnasked)
{
    ASSERT_NO_FATAL_FAILURE(Silence(GetParam().replugged ? monitor.unit : monitor.sibling));
    const size_t from = rig.cable.Log().size();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        ScriptMonitorUi ui(kPort);
        ui.answers = {true};
        CommandFlows flows(engine, ui);
        c.run(flows);
        EXPECT_EQ(ui.log,
                  std::vector<std::string>{std::string("! ") + c.failure + "\n\n"
                                           + LinkFailureText(LinkFailure::NotIdentified)});
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_EQ(ui.waits, 0);
        EXPECT_EQ(ui.cpldWords, std::vector<uint16_t>(c.showsOutputs ? 1 : 0, 0));
    }
    EXPECT_EQ(LastState(), State::Silent);
    std::vector<int> sent = rig.cable.LoggedCommands();
    sent.erase(sent.begin(), sent.begin() + long(std::min(from, sent.size())));
    for (int command : sent)
        EXPECT_EQ(command, TpzUser::kGetSchemaVersion);
    EXPECT_EQ(monitor.unit.EpoCount() + monitor.sibling.EpoCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CommandFlowsSwapTest,
                         ::testing::Values(Swap{"Replugged", true}, Swap{"CableMoved", false}),
                         [](const ::testing::TestParamInfo<Swap>& info) { return std::string(info.param.name); });

// Leaving asks first, Yes the default: No keeps the worker polling and the
// port open; Yes stops and joins the worker, then closes the port.
TEST_F(CommandFlowsTest, ExitAsksThenStopsTheWorkerAndClosesThePort)
{
    ASSERT_TRUE(engine_.Core().Start());
    ASSERT_TRUE(engine_.Core().Release());
    CommandFlows flows(engine_, ui_);
    ui_.answers = {false};
    EXPECT_FALSE(flows.Exit());
    EXPECT_EQ(ui_.questions, std::vector<std::string>{"Are you sure you want to exit?"});
    EXPECT_EQ(ui_.noDefaults, std::vector<bool>{false});
    EXPECT_TRUE(engine_.Core().WorkerRunning());
    EXPECT_TRUE(engine_.Core().Link().IsOpen());

    ui_.answers = {true};
    EXPECT_TRUE(flows.Exit());
    EXPECT_FALSE(engine_.Core().WorkerRunning());
    EXPECT_FALSE(engine_.Core().Link().IsOpen());
    EXPECT_TRUE(ui_.messages.empty());
}

} // namespace
