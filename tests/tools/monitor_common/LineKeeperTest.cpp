#include "LineKeeper.h"
#include "Buffer.h"
#include "CPolledIPC.h"
#include "ComPortTable.h"
#include "Eventually.h"
#include "GzpLink.h"
#include "LinkWatch.h"
#include "PtyPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace monitor_common;

namespace {

using namespace std::chrono_literals;

// A channel on a COM port whose setting names a symlink, as a by-id name
// names a USB adapter; the adapter is a pseudo-terminal that can vanish,
// and a new one can take the name.
class LineKeeperTest : public ::testing::Test {
protected:
    static constexpr int kComPort = 6;
    static constexpr int kReopenMs = 2;
    static constexpr int kRecheckMs = 2;

    void SetUp() override
    {
        char folder[] = "/tmp/pdu-keeper-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        folder_ = folder;
        name_ = folder_ + "/usb-adapter";
        ::unsetenv("PDU_COM6");
        ComPortTable::SetOverride(kComPort, name_);
        ASSERT_TRUE(PlugIn());
        ASSERT_TRUE(link_.Open(kComPort, 115200)) << link_.LastOpenError();
        keeper_.OnChange([this](const LinkStatus&) { ++changes_; });
    }
    void TearDown() override
    {
        link_.Close();
        ComPortTable::SetOverride(kComPort, std::string());
        ::unlink(name_.c_str());
        ::rmdir(folder_.c_str());
    }

    // A new adapter under the name.
    bool PlugIn()
    {
        peer_ = std::make_unique<PtyPeer>();
        ::unlink(name_.c_str());
        return peer_->ok() && ::symlink(peer_->Path().c_str(), name_.c_str()) == 0;
    }
    // The adapter and its name are gone; the channel has seen it.
    void Unplug()
    {
        peer_->Vanish();
        ::unlink(name_.c_str());
        ASSERT_TRUE(Eventually([this] { return link_.Port().LineLost(); }));
    }

    std::string folder_, name_;
    std::unique_ptr<PtyPeer> peer_;
    GzpLink link_;
    CPolledIPC ipc_;
    LinkWatch watch_;
    // The unit shown answers on the reopened port.
    LineKeeper keeper_{link_, ipc_, watch_, [](Recheck::Depth) { return Recheck::ShownUnit(); }, kReopenMs};
    int changes_ = 0; // on the holding thread, read after it ended
};

TEST_F(LineKeeperTest, HoldsUntilTheNameLeadsToAnAdapterAgain)
{
    ASSERT_NO_FATAL_FAILURE(Unplug());
    auto held = std::async(std::launch::async, [this] { return keeper_.Hold(); });
    // Each try finds nothing under the name, and the next one waits its turn.
    ASSERT_TRUE(Eventually([this] { return keeper_.Tries() >= 3; }));
    EXPECT_EQ(held.wait_for(0s), std::future_status::timeout);
    ASSERT_TRUE(PlugIn());
    ASSERT_TRUE(held.get());
    EXPECT_FALSE(link_.Port().LineLost());
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_EQ(changes_, 2); // lost, then live once the check found the unit
    EXPECT_EQ(watch_.Status().state, LinkStatus::State::Live);

    // Exchanges reach the new adapter.
    auto unit = std::async(std::launch::async, [this] {
        std::vector<uint8_t> request;
        if (peer_->ReadFrame(request, 2000))
            peer_->Reply(request, {0x64});
        return request;
    });
    Buffer request(16), reply(16);
    request.PutU8(71);
    EXPECT_TRUE(link_.Transact(0, request, reply, GzpLink::kCommand));
    EXPECT_EQ(unit.get().back(), 71);
}

TEST_F(LineKeeperTest, TheStopEndsTheHold)
{
    ASSERT_NO_FATAL_FAILURE(Unplug());
    auto held = std::async(std::launch::async, [this] { return keeper_.Hold(); });
    ASSERT_TRUE(Eventually([this] { return keeper_.Tries() >= 1; }));
    EXPECT_EQ(ipc_.Send(CPolledIPC::kStopWorker), CPolledIPC::kAccepted);
    EXPECT_FALSE(held.get());
    EXPECT_EQ(watch_.Status().state, LinkStatus::State::Lost);
}

// A reopened port may lead to another unit: the worker's check says who
// answers, and only the unit shown lets the worker go on. Until then the
// check is made again, recheckMs apart. The channel's gate is shut from the
// loss until the check found the unit shown (another unit that went quiet
// is no more known to be the shown one than a port nobody answers on), and
// each change of the gate is in place before the window is told the status.
TEST_F(LineKeeperTest, TheCheckOfTheReopenedPortDecidesWhenTheWorkerGoesOn)
{
    using S = LinkStatus::State;
    using Found = Recheck::Found;
    using F = LinkFailure;
    const std::vector<Recheck> script = {
        {Found::kOtherUnit, "KTPZ"}, {Found::kOtherUnit, "KTPZ"}, {Found::kNoAnswer, ""}, {Found::kShownUnit, ""}};
    size_t checks = 0;
    std::vector<F> shutAtChecks;
    std::vector<Recheck::Depth> depths;
    LineKeeper keeper(
        link_, ipc_, watch_,
        [&](Recheck::Depth depth) {
            shutAtChecks.push_back(link_.Gate().Shut());
            depths.push_back(depth);
            return script[std::min(checks++, script.size() - 1)];
        },
        kReopenMs, kRecheckMs);
    std::vector<LinkStatus> told;
    std::vector<F> shutWhenTold;
    keeper.OnChange([&](const LinkStatus& status) {
        told.push_back(status);
        shutWhenTold.push_back(link_.Gate().Shut());
    });
    EXPECT_EQ(link_.Gate().Shut(), F::None);
    ASSERT_NO_FATAL_FAILURE(Unplug());
    ASSERT_TRUE(PlugIn());
    EXPECT_TRUE(keeper.Hold());
    EXPECT_EQ(checks, script.size());
    std::vector<S> states;
    for (const LinkStatus& status : told)
        states.push_back(status.state);
    EXPECT_EQ(states, (std::vector<S>{S::Lost, S::OtherUnit, S::Silent, S::Live}));
    EXPECT_EQ(told[1].family, "KTPZ");
    EXPECT_EQ(shutAtChecks, (std::vector<F>{F::LineLost, F::OtherUnit, F::OtherUnit, F::NotIdentified}));
    EXPECT_EQ(shutWhenTold, (std::vector<F>{F::LineLost, F::OtherUnit, F::NotIdentified, F::None}));
    EXPECT_EQ(depths, std::vector<Recheck::Depth>(script.size(), Recheck::Depth::kWhole)) << "a new attach";
    EXPECT_EQ(link_.Gate().Shut(), F::None);
    EXPECT_TRUE(keeper.Hold()) << "the unit shown is back: nothing more to check";
    EXPECT_EQ(checks, script.size());
}

// The cable moved while the adapter stayed in the PC: the port never went,
// the unit fell silent, and whoever answers next is checked as on a reopened
// port before the worker asks anything else. A command given before the
// silence stays refused, also once the unit shown is back; one given then
// passes.
TEST_F(LineKeeperTest, ASilentLineIsCheckedBeforeTheWorkerGoesOn)
{
    using S = LinkStatus::State;
    using Found = Recheck::Found;
    using F = LinkFailure;
    int64_t steadyMs = 0;
    LinkWatch::Clocks clocks;
    clocks.steady = [&] { return LinkWatch::Steady::time_point() + std::chrono::milliseconds(steadyMs); };
    LinkWatch watch(clocks);
    const std::vector<Recheck> script = {{Found::kOtherUnit, "KTPZ"}, {Found::kNoAnswer, ""}, {Found::kShownUnit, ""}};
    size_t checks = 0;
    std::vector<F> shutAtChecks;
    std::vector<Recheck::Depth> depths;
    LineKeeper keeper(
        link_, ipc_, watch,
        [&](Recheck::Depth depth) {
            shutAtChecks.push_back(link_.Gate().Shut());
            depths.push_back(depth);
            return script[std::min(checks++, script.size() - 1)];
        },
        kReopenMs, kRecheckMs);
    std::vector<S> told;
    keeper.OnChange([&](const LinkStatus& status) { told.push_back(status.state); });

    std::optional<CommandPass> before;
    ASSERT_EQ(link_.Gate().TakePass(before), F::None);
    keeper.Exchanged(F::None);
    EXPECT_TRUE(keeper.Hold());
    for (int i = 0; i < LinkWatch::kSilentRequests; ++i) {
        steadyMs += 1000;
        keeper.Exchanged(F::Timeout);
    }
    EXPECT_EQ(link_.Gate().Shut(), F::NotIdentified) << "shut before the window is told";
    EXPECT_TRUE(told.empty()) << "told on the worker thread, not the one that made the exchange";
    keeper.Heard();
    EXPECT_EQ(told, (std::vector<S>{S::Silent}));
    std::optional<CommandPass> during;
    EXPECT_EQ(link_.Gate().TakePass(during), F::NotIdentified);
    EXPECT_FALSE(during);

    EXPECT_TRUE(keeper.Hold());
    EXPECT_EQ(checks, script.size());
    EXPECT_EQ(told, (std::vector<S>{S::Silent, S::OtherUnit, S::Silent, S::Live}));
    EXPECT_EQ(shutAtChecks, (std::vector<F>{F::NotIdentified, F::OtherUnit, F::NotIdentified}));
    EXPECT_EQ(depths, std::vector<Recheck::Depth>(script.size(), Recheck::Depth::kWhole));
    EXPECT_EQ(link_.Gate().Admit(*before), F::AttachChanged);
    std::optional<CommandPass> after;
    EXPECT_EQ(link_.Gate().TakePass(after), F::None);
    EXPECT_EQ(link_.Gate().Admit(*after), F::None);
}

// A cable moves in less time than a silence takes to be told, and a noisy
// line loses a reply now and then: one request unanswered, whichever thread
// made it, shuts the gate at once, and whoever answers next is checked,
// quickly, before the worker asks anything else. A reply that comes before
// the check does not open it. Nobody answering the check at first is asked
// again at once, not after the pause, so a silence is still told in time;
// the window hears nothing while the unit shown is found again before that,
// and a command given before the lost reply may still go to it.
TEST_F(LineKeeperTest, OneLostReplyIsCheckedQuicklyBeforeTheWorkerGoesOn)
{
    using Found = Recheck::Found;
    using F = LinkFailure;
    LinkWatch::Clocks clocks;
    clocks.steady = [] { return LinkWatch::Steady::time_point(); }; // no time passes
    LinkWatch watch(clocks);
    const std::vector<Recheck> script = {{Found::kNoAnswer, ""}, {Found::kShownUnit, ""}};
    size_t checks = 0;
    std::vector<Recheck::Depth> depths;
    LineKeeper keeper(
        link_, ipc_, watch,
        [&](Recheck::Depth depth) {
            depths.push_back(depth);
            return script[std::min(checks++, script.size() - 1)];
        },
        kReopenMs,
        // A pause after the first check would hold the test for good.
        60 * 60 * 1000);
    int told = 0;
    keeper.OnChange([&](const LinkStatus&) { ++told; });
    std::optional<CommandPass> given;
    ASSERT_EQ(link_.Gate().TakePass(given), F::None);
    for (F lost : {F::Timeout, F::NoMatch, F::WriteFailed}) {
        SCOPED_TRACE(int(lost));
        checks = 0;
        depths.clear();
        keeper.Exchanged(F::None);
        EXPECT_TRUE(keeper.Hold());
        EXPECT_EQ(checks, 0u) << "a live line is not checked";
        keeper.Exchanged(lost);
        EXPECT_EQ(link_.Gate().Shut(), F::ReplyLost);
        keeper.Exchanged(F::None);
        EXPECT_EQ(link_.Gate().Shut(), F::ReplyLost) << "whoever replied is not checked yet";
        EXPECT_TRUE(keeper.Hold());
        EXPECT_EQ(checks, script.size());
        EXPECT_EQ(depths, std::vector<Recheck::Depth>(script.size(), Recheck::Depth::kQuick));
        EXPECT_EQ(told, 0);
        EXPECT_EQ(watch.Status().state, LinkStatus::State::Live);
        EXPECT_EQ(link_.Gate().Shut(), F::None);
        EXPECT_EQ(link_.Gate().Admit(*given), F::None)
            << "a command given before the lost reply reaches the unit found";
    }
}

TEST_F(LineKeeperTest, TheStopEndsTheHoldWhileAnotherUnitIsOnThePort)
{
    for (Recheck::Found found : {Recheck::Found::kOtherUnit, Recheck::Found::kNoAnswer}) {
        SCOPED_TRACE(int(found));
        std::atomic<int> checks{0};
        LineKeeper keeper(
            link_, ipc_, watch_,
            [&](Recheck::Depth) {
                ++checks;
                return Recheck{found, "QVDF"};
            },
            kReopenMs, kRecheckMs);
        ASSERT_NO_FATAL_FAILURE(Unplug());
        ASSERT_TRUE(PlugIn());
        auto held = std::async(std::launch::async, [&] { return keeper.Hold(); });
        ASSERT_TRUE(Eventually([&] { return checks >= 3; }));
        EXPECT_EQ(ipc_.Send(CPolledIPC::kStopWorker), CPolledIPC::kAccepted);
        EXPECT_FALSE(held.get());
        EXPECT_TRUE(link_.IsOpen());
    }
    // A check that took the stop itself ends the hold at once.
    LineKeeper keeper(
        link_, ipc_, watch_,
        [](Recheck::Depth) {
            return Recheck{Recheck::Found::kStopped, ""};
        },
        kReopenMs, kRecheckMs);
    ASSERT_NO_FATAL_FAILURE(Unplug());
    ASSERT_TRUE(PlugIn());
    EXPECT_FALSE(keeper.Hold());
}

// The channel stays open while its adapter is away: the port is tried again
// later. A channel the program closed is not opened behind its back.
TEST_F(LineKeeperTest, ReopenKeepsTheChannelOpenUntilTheAdapterIsBack)
{
    EXPECT_TRUE(link_.Reopen()) << "a live line is left as it is";
    ASSERT_NO_FATAL_FAILURE(Unplug());
    EXPECT_FALSE(link_.Reopen());
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_TRUE(link_.Port().LineLost());
    ASSERT_TRUE(PlugIn());
    EXPECT_TRUE(link_.Reopen());
    EXPECT_FALSE(link_.Port().LineLost());
    link_.Close();
    EXPECT_FALSE(link_.Reopen());
    EXPECT_FALSE(link_.IsOpen());
}

// Each reason the gate gives a command names what happened on the line:
// a reply lost, a silence, a lost line, another unit now; and for a command
// given before, found stale once the unit shown is back, what spent it.
TEST_F(LineKeeperTest, EachGateReasonSaysWhatHappened)
{
    using Found = Recheck::Found;
    using F = LinkFailure;
    enum class Line { kReplyLost, kSilent, kLost, kOtherUnit };
    const struct {
        const char* name;
        Line line;
        F shut;           // the reason a command given now is told
        const char* says; // in its text
        F given;          // a command given before, after the unit shown was found again
        const char* givenSays;
    } cases[] = {
        {"a reply lost", Line::kReplyLost, F::ReplyLost, "reply from the unit was lost", F::None, ""},
        {"silent", Line::kSilent, F::NotIdentified, "since the line was silent", F::AttachChanged,
         "lost or silent after the command was given"},
        {"line lost", Line::kLost, F::LineLost, "line to the unit is gone", F::AttachChanged,
         "lost or silent after the command was given"},
        {"another unit", Line::kOtherUnit, F::OtherUnit, "Another unit is on the port", F::OtherUnitAfterGiven,
         "Another unit answered on the port after the command was given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int now = 0;
        LinkWatch::Clocks clocks;
        clocks.steady = [&] { return LinkWatch::Steady::time_point() + std::chrono::seconds(now); };
        LinkWatch watch(clocks);
        std::vector<Recheck> script;
        std::vector<F> shutAtChecks;
        LineKeeper keeper(
            link_, ipc_, watch,
            [&](Recheck::Depth) {
                shutAtChecks.push_back(link_.Gate().Shut());
                const size_t i = shutAtChecks.size() - 1;
                return i < script.size() ? script[i] : Recheck::ShownUnit();
            },
            kReopenMs, kRecheckMs);
        link_.Gate().Open();
        std::optional<CommandPass> given;
        ASSERT_EQ(link_.Gate().TakePass(given), F::None);
        switch (c.line) {
        case Line::kReplyLost:
            keeper.Exchanged(F::Timeout);
            break;
        case Line::kSilent:
            keeper.Exchanged(F::None);
            now = 10;
            for (int i = 0; i < LinkWatch::kSilentRequests; ++i)
                keeper.Exchanged(F::Timeout);
            break;
        case Line::kLost:
            keeper.Exchanged(F::LineLost);
            break;
        case Line::kOtherUnit:
            // The check finds the other unit first, then the unit shown.
            keeper.Exchanged(F::Timeout);
            script = {{Found::kOtherUnit, "KTPZ"}};
            break;
        }
        EXPECT_TRUE(keeper.Hold());
        // What a command given just before the check that found the unit
        // shown was told.
        ASSERT_FALSE(shutAtChecks.empty());
        const F told = shutAtChecks.back();
        EXPECT_EQ(told, c.shut);
        EXPECT_NE(std::string(LinkFailureText(told)).find(c.says), std::string::npos) << LinkFailureText(told);
        EXPECT_EQ(link_.Gate().Shut(), F::None);
        EXPECT_EQ(link_.Gate().Admit(*given), c.given);
        EXPECT_NE(std::string(LinkFailureReason(c.given)).find(c.givenSays), std::string::npos)
            << LinkFailureReason(c.given);
    }
}

} // namespace
