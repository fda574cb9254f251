// TpzMonitor's window commands while the worker polls, on the rig of the
// line tests: the unit shown and its sibling (same firmware and schema,
// another unit name and serial number) behind a cable switch in an adapter
// that stays in the PC, the line's clocks the rig's. The cable moves as
// quickly as one request is lost with it, whichever thread made that
// request.
#include "CommandFlows.h"

#include "CommandTries.h"
#include "IdleSink.h"
#include "PassTaken.h"
#include "PollerLinkRig.h"
#include "ScriptMonitorUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorEngine.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

using State = LinkStatus::State;
constexpr int kPort = 27;

// What the check of who is on the port asks of a KTPZ of the shown firmware.
const std::set<int> kIdentifying = {TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware, TpzUser::kReadUnitConfig};

// The commands' raised waits, short: how long a lost reply is waited for
// changes nothing of what follows it.
CommandTimeouts Brief()
{
    CommandTimeouts t;
    t.resetEnergyMs = 300;
    t.clearLogMs = 300;
    t.resetAlarmsMs = 300;
    return t;
}

class StatusSink : public IdleSink {
public:
    explicit StatusSink(PollerLinkRig& rig) : rig_(rig) {}
    void OnLinkStatus(const LinkStatus& status) override { rig_.Told(status); }

private:
    PollerLinkRig& rig_;
};

class CommandsAcrossMovesTest : public ::testing::Test {
protected:
    static ShownConfig UnitRecord()
    {
        ShownConfig shown;
        shown.record.UnitName = "PDU B1";
        shown.record.SerialNo = "KT-0001";
        shown.read = true;
        return shown;
    }
    static TargetInfo Target()
    {
        TargetInfo target;
        target.schema = 5;
        target.firmwareVersion = "KTPZ V05.001 B35";
        return target;
    }
    TpzPoller::Options Quick()
    {
        TpzPoller::Options quick;
        quick.line.reopenMs = 2;
        quick.line.recheckMs = 20;
        quick.line.clocks = rig_.Clocks();
        quick.line.heard = [this] {
            std::function<void()> hook;
            {
                std::lock_guard<std::mutex> guard(hookLock_);
                hook = heard_;
            }
            if (hook)
                hook();
        };
        return quick;
    }

    void SetUp() override
    {
        TpzUnitConfig other = UnitRecord().record;
        other.UnitName = "PDU B2";
        other.SerialNo = "KT-0002";
        unit_.SetConfig(UnitRecord().record);
        sibling_.SetConfig(other);
        ASSERT_TRUE(rig_.adapter.PlugIn(rig_.cable));
        ASSERT_TRUE(engine_.Core().Link().Open(kPort, 115200)) << engine_.Core().Link().LastOpenReason();
        engine_.Config() = UnitRecord();
        engine_.Core().ShownUnit() = monitor_common::ShownIdentity(Target());
        ASSERT_TRUE(engine_.Core().Start());
        ASSERT_TRUE(engine_.Core().Release());
        ASSERT_TRUE(Eventually([&] { return rig_.cable.CommandsTo(unit_).size() >= 10; }));
    }
    void TearDown() override { engine_.Core().Exit(); }

    // Called on the worker thread after each of its requests.
    void OnHeard(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> guard(hookLock_);
        heard_ = std::move(hook);
    }
    // The worker found the sibling and asked it nothing but who it is.
    void ExpectTheSiblingOnlyChecked()
    {
        ASSERT_TRUE(Eventually([&] { return !rig_.States().empty(); }));
        EXPECT_EQ(rig_.States(), std::vector<State>{State::OtherUnit});
        EXPECT_EQ(rig_.CommandsThroughTheCable(sibling_), kIdentifying);
    }

    SimKtpz unit_;
    SimKtpz sibling_;
    PollerLinkRig rig_{unit_, kPort};
    StatusSink sink_{rig_};
    std::mutex hookLock_;
    std::function<void()> heard_;
    TpzMonitorEngine engine_{sink_, Quick()};
};

// Clear Log's question is up, Yes is answered, and its first try is lost as
// the cable moves to the sibling: the later tries are held back, the user is
// told the command may or may not have reached the unit, and the sibling's
// log is left alone.
TEST_F(CommandsAcrossMovesTest, ATryLostAsTheCableMovesHoldsBackTheRestAndSaysSo)
{
    rig_.cable.MoveLosing(sibling_, 1, TpzUser::kClearEventLog);
    ScriptMonitorUi ui(kPort);
    ui.answers = {true};
    CommandFlows(engine_, ui, Brief()).ClearEventLog();
    EXPECT_EQ(ui.log,
              (std::vector<std::string>{std::string("? ") + kAskClearEventLog,
                                        std::string("! ") + kMsgClearEventLogFailed + "\n\n"
                                            + LinkFailureText(LinkFailure::Interrupted)}));
    EXPECT_EQ(sibling_.EventLogClearCount(), 0);
    EXPECT_EQ(unit_.EventLogClearCount(), 0);
    ExpectTheSiblingOnlyChecked();
}

// A command of one try with a long wait, lost as the cable moves: it fails
// with its own reason, and its lost reply is a possible move like the
// worker's, so the unit that answers next is checked before it is polled.
TEST_F(CommandsAcrossMovesTest, ALongWaitCommandLostAsTheCableMovesHasTheNextUnitChecked)
{
    const struct {
        const char* name;
        int command;
        const char* failure;
        std::function<void(CommandFlows&)> run;
    } cases[] = {
        {"reset kWh", TpzUser::kResetEnergy, kMsgResetEnergyFailed, [](CommandFlows& f) { f.ResetEnergy(); }},
        {"reset alarms", TpzUser::kClearAlarms, kMsgResetAlarmsFailed, [](CommandFlows& f) { f.ResetAlarms(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig_.cable.MoveLosing(sibling_, 1, c.command);
        ScriptMonitorUi ui(kPort);
        ui.answers = {true};
        CommandFlows flows(engine_, ui, Brief());
        c.run(flows);
        EXPECT_EQ(ui.LastMessage(), std::string(c.failure) + "\n\n" + LinkFailureText(LinkFailure::Timeout));
        ExpectTheSiblingOnlyChecked();
        EXPECT_EQ(sibling_.EnergyResetCount() + sibling_.AlarmClearCount(), 0);
        // Back to the unit shown for the next case.
        rig_.cable.MoveLosing(unit_, 1);
        ASSERT_TRUE(Eventually([&] { return rig_.States().size() == 2; }));
        EXPECT_EQ(rig_.States().back(), State::Live);
        rig_.ForgetStatuses();
    }
}

// The worker's request is lost as the cable moves, and a command given
// before that comes in between that exchange and the worker's report of it
// (the worker held there): the gate shut with the exchange, so the command
// is held back and the sibling gets nothing.
TEST_F(CommandsAcrossMovesTest, ACommandBehindTheLostRequestIsHeldBack)
{
    const CommandPass pass = PassTaken(engine_.Core().Link());
    std::atomic<bool> fired{false}, done{false};
    bool sent = true;
    LinkFailure why = LinkFailure::None;
    OnHeard([&] {
        if (fired || !rig_.cable.Moved())
            return;
        fired = true;
        auto command = std::async(std::launch::async,
                                  [&] { return ResetUnitEnergy(engine_.Core().Link(), pass, Brief(), &why); });
        if (command.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return;
        sent = command.get();
        done = true;
    });
    rig_.cable.MoveLosing(sibling_, 1);
    ASSERT_TRUE(Eventually([&] { return done.load(); }));
    OnHeard(nullptr);
    EXPECT_FALSE(sent);
    EXPECT_TRUE(HeldBack(why)) << LinkFailureText(why);
    EXPECT_EQ(sibling_.EnergyResetCount(), 0);
    ExpectTheSiblingOnlyChecked();
}

// A noisy line: the unit shown loses one reply in 500 at random. Each lost
// reply has whoever answers next checked, and the unit shown is found again
// at once: the window is told nothing, and commands are carried out.
TEST_F(CommandsAcrossMovesTest, ANoisyLineToTheShownUnitStaysLiveAndTakesCommands)
{
    rig_.StartTheClock();
    const int checksBefore = Asked(rig_.cable, TpzUser::kGetSchemaVersion);
    rig_.cable.LoseOneIn(500);
    ASSERT_TRUE(Eventually([&] { return rig_.cable.NoiseLost() >= 5; }, 60000));
    rig_.cable.LoseOneIn(0);
    // No more replies lost, to noise or to the machine's load.
    PollerLinkRig::WaitPatiently(engine_.Core().Link(), rig_.cable);
    ASSERT_TRUE(Eventually([&] { return engine_.Core().Link().Gate().Shut() == LinkFailure::None; }));
    EXPECT_GT(Asked(rig_.cable, TpzUser::kGetSchemaVersion) - checksBefore, 0) << "lost replies are checked";
    EXPECT_TRUE(rig_.States().empty());
    ScriptMonitorUi ui(kPort);
    ui.answers = {true, true};
    CommandFlows flows(engine_, ui);
    flows.ResetEnergy();
    flows.ClearEventLog();
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(unit_.EnergyResetCount(), 1);
    EXPECT_EQ(unit_.EventLogClearCount(), 1);
    EXPECT_TRUE(rig_.States().empty());
}

} // namespace
