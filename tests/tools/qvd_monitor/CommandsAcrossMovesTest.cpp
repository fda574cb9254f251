// QvdMonitor's window commands while the worker polls, on the rig of the
// line tests: the unit shown and another QVDF of the same firmware (another
// unit name) behind a cable switch in an adapter that stays in the PC, the
// line's clocks the rig's. The cable moves as quickly as one request is
// lost with it, whichever thread made that request.
#include "CommandFlows.h"

#include "CommandTries.h"
#include "PassTaken.h"
#include "PollerLinkRig.h"
#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "ScriptMonitorUi.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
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

using namespace qvd_monitor;
using namespace monitor_common;

namespace {

using State = LinkStatus::State;
constexpr int kPort = 32;
constexpr int kResetEnergy = 147;
constexpr int kAutoZero = 150;
constexpr int kClearEventLog = 20;
constexpr int kGetSchema = 148;

// What the check of who is on the port asks of a QVDF of the shown firmware
// whose unit record differs.
const std::set<int> kIdentifying = {kGetSchema, 80, 32};

class StatusSink : public QuietSink {
public:
    explicit StatusSink(PollerLinkRig& rig) : rig_(rig) {}
    void OnLinkStatus(const LinkStatus& status) override { rig_.Told(status); }

private:
    PollerLinkRig& rig_;
};

class CommandsAcrossMovesTest : public ::testing::Test {
protected:
    QvdPoller::Options Quick()
    {
        QvdPoller::Options quick;
        quick.reopenMs = 2;
        quick.recheckMs = 20;
        quick.clocks = rig_.Clocks();
        quick.heard = [this] {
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
        const QvdfConfig config = SmallConfig();
        unit_.LoadConfig(config);
        QvdfConfig other = config;
        other.Unit.UnitName = "OTHER UNIT";
        otherQvdf_.LoadConfig(other);
        ASSERT_TRUE(rig_.adapter.PlugIn(rig_.cable));
        ASSERT_TRUE(engine_.Link().Open(kPort, 115200)) << engine_.Link().LastOpenReason();
        engine_.Config() = config;
        engine_.Target().schema = 5;
        engine_.Target().firmwareVersion = "QVDF V05.001 SIM";
        ASSERT_TRUE(engine_.Start());
        ASSERT_TRUE(engine_.Release());
        ASSERT_TRUE(Eventually([&] { return rig_.cable.CommandsTo(unit_).size() >= 10; }));
    }
    void TearDown() override { engine_.Exit(); }

    void OnHeard(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> guard(hookLock_);
        heard_ = std::move(hook);
    }
    // The worker found the other QVDF and asked it nothing but who it is.
    void ExpectTheOtherOnlyChecked()
    {
        ASSERT_TRUE(Eventually([&] { return !rig_.States().empty(); }));
        EXPECT_EQ(rig_.States(), std::vector<State>{State::OtherUnit});
        EXPECT_EQ(rig_.CommandsThroughTheCable(otherQvdf_), kIdentifying);
    }

    SimQvdf unit_;
    SimQvdf otherQvdf_;
    PollerLinkRig rig_{unit_, kPort};
    StatusSink sink_{rig_};
    std::mutex hookLock_;
    std::function<void()> heard_;
    QvdMonitorEngine engine_{sink_, Quick()};
};

// A command of several tries whose first try is lost as the cable moves to
// another QVDF: the later tries are held back, the user is told the command
// may or may not have reached the unit, and the other unit gets none.
TEST_F(CommandsAcrossMovesTest, ATryLostAsTheCableMovesHoldsBackTheRestAndSaysSo)
{
    const struct {
        const char* name;
        int command;
        std::vector<bool> answers;
        const char* failure;
        std::function<void(CommandFlows&)> run;
    } cases[] = {
        {"auto-zero", kAutoZero, {}, kMsgAutoZeroFailed, [](CommandFlows& f) { f.SetAutoZero(true); }},
        {"clear log", kClearEventLog, {true}, kMsgClearEventLogFailed, [](CommandFlows& f) { f.ClearEventLog(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig_.cable.MoveLosing(otherQvdf_, 1, c.command);
        ScriptMonitorUi ui(engine_.Link());
        ui.answers.assign(c.answers.begin(), c.answers.end());
        CommandFlows flows(engine_, ui);
        c.run(flows);
        EXPECT_EQ(ui.LastMessage(), std::string(c.failure) + "\n\n" + LinkFailureText(LinkFailure::Interrupted));
        EXPECT_FALSE(otherQvdf_.AutoZero());
        ExpectTheOtherOnlyChecked();
        rig_.cable.MoveLosing(unit_, 1);
        ASSERT_TRUE(Eventually([&] { return rig_.States().size() == 2; }));
        EXPECT_EQ(rig_.States().back(), State::Live);
        rig_.ForgetStatuses();
    }
}

// Reset All kWH makes one try with a long wait: lost as the cable moves, it
// fails with its own reason, and its lost reply has the unit that answers
// next checked before it is polled.
TEST_F(CommandsAcrossMovesTest, ALongWaitCommandLostAsTheCableMovesHasTheNextUnitChecked)
{
    rig_.cable.MoveLosing(otherQvdf_, 1, kResetEnergy);
    ScriptMonitorUi ui(engine_.Link());
    ui.answers = {true};
    CommandTimeouts brief;
    brief.resetEnergyMs = 300;
    CommandFlows(engine_, ui, brief).ResetPanelEnergy(0);
    EXPECT_EQ(ui.LastMessage(), std::string(kMsgResetEnergyFailed) + "\n\n" + LinkFailureText(LinkFailure::Timeout));
    ExpectTheOtherOnlyChecked();
    EXPECT_EQ(otherQvdf_.EnergyResets(0), 0);
}

// The worker's request is lost as the cable moves, and a command given
// before that comes in between that exchange and the worker's report of it
// (the worker held there): the gate shut with the exchange, so the command
// is held back and the other unit gets nothing.
TEST_F(CommandsAcrossMovesTest, ACommandBehindTheLostRequestIsHeldBack)
{
    const CommandPass pass = PassTaken(engine_.Link());
    std::atomic<bool> fired{false}, done{false};
    bool sent = true;
    LinkFailure why = LinkFailure::None;
    OnHeard([&] {
        if (fired || !rig_.cable.Moved())
            return;
        fired = true;
        auto command = std::async(std::launch::async, [&] { return ClearUnitAlarms(engine_.Link(), pass, 0, &why); });
        if (command.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return;
        sent = command.get();
        done = true;
    });
    rig_.cable.MoveLosing(otherQvdf_, 1);
    ASSERT_TRUE(Eventually([&] { return done.load(); }));
    OnHeard(nullptr);
    EXPECT_FALSE(sent);
    EXPECT_TRUE(HeldBack(why)) << LinkFailureText(why);
    EXPECT_EQ(otherQvdf_.AlarmClears(0), 0);
    ExpectTheOtherOnlyChecked();
}

// A noisy line: the unit shown loses one reply in 500 at random. Each lost
// reply has whoever answers next checked, quickly, and the unit shown is
// found again at once: the window is told nothing, and commands are carried
// out.
TEST_F(CommandsAcrossMovesTest, ANoisyLineToTheShownUnitStaysLiveAndTakesCommands)
{
    rig_.StartTheClock();
    const int checksBefore = Asked(rig_.cable, kGetSchema);
    rig_.cable.LoseOneIn(500);
    ASSERT_TRUE(Eventually([&] { return rig_.cable.NoiseLost() >= 5; }, 60000));
    rig_.cable.LoseOneIn(0);
    // No more replies lost, to noise or to the machine's load.
    PollerLinkRig::WaitPatiently(engine_.Link(), rig_.cable);
    ASSERT_TRUE(Eventually([&] { return engine_.Link().Gate().Shut() == LinkFailure::None; }));
    EXPECT_GT(Asked(rig_.cable, kGetSchema) - checksBefore, 0) << "lost replies are checked";
    EXPECT_TRUE(rig_.States().empty());
    ScriptMonitorUi ui(engine_.Link());
    ui.answers = {true};
    CommandFlows flows(engine_, ui);
    flows.ResetPanelEnergy(1);
    EXPECT_TRUE(flows.SetAutoZero(true));
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    EXPECT_EQ(unit_.EnergyResets(1), 1);
    EXPECT_TRUE(unit_.AutoZero());
    EXPECT_TRUE(rig_.States().empty());
}

} // namespace
