#pragma once

#include "CommandTries.h"
#include "Eventually.h"
#include "GzpLink.h"
#include "LinkFailure.h"
#include "LinkStatus.h"
#include "PassTaken.h"
#include "PollerLinkRig.h"
#include "UnitLog.h"
#include "UnitRequest.h"
#include "WorkerLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A monitor's window commands while its worker polls, on the rig of the
// line tests: the unit shown and its sibling (same firmware and schema,
// another unit record) behind a cable switch in an adapter that stays in
// the PC, the line's clocks the rig's. The cable moves as quickly as one
// request is lost with it, whichever thread made that request.
//
// Each monitor's test gives a Monitor, which holds what differs between the
// monitors: its Engine, Flows, Ui and Unit types; kPort and kUnitRecord;
// the unit and its sibling; EngineOptions(line): the engine's options on
// the rig's line; Load(engine): the records and the description the
// start-up leaves; NewUi(engine); Boxes(ui): what the user was shown, in
// order ("? " a question, "! " a message); Brief(): the commands' raised
// waits, short; Commands(): its commands as the user gives them; and
// SendWithAPass(link, pass, why) with CarriedWithAPass(unit): a command
// given on the link with a pass taken before, outside the flows.

// One of a monitor's commands as the user gives it.
template <class Monitor>
struct MovedCommand {
    const char* name;         // letters and digits: the test's name
    int command;              // the request a move loses first
    std::deque<bool> answers; // the user's
    const char* question;     // asked first; nullptr: none
    const char* failure;
    // Why it fails when its first request is lost as the cable moves: the
    // later tries held back (Interrupted), or its one try with a long wait
    // unanswered (Unconfirmed).
    LinkFailure reason;
    std::function<void(typename Monitor::Flows&)> run;
    // How often unit carried it out; empty: the unit does not tell.
    std::function<int(const typename Monitor::Unit&)> carried{};
};

template <class Monitor>
void PrintTo(const MovedCommand<Monitor>& c, std::ostream* out)
{
    *out << c.name;
}

template <class Monitor>
std::string MovedCommandName(const ::testing::TestParamInfo<MovedCommand<Monitor>>& info)
{
    return info.param.name;
}

// The monitor's engine started and released against the unit shown behind
// the cable, its worker polling.
template <class Monitor>
class CommandsAcrossMovesFixture : public ::testing::Test {
protected:
    using State = monitor_common::LinkStatus::State;
    static constexpr int kSchema = UnitRequest::kGetSchemaVersion;

    // Keeps the statuses on the rig.
    class StatusSink : public Monitor::QuietSink {
    public:
        explicit StatusSink(PollerLinkRig& rig) : rig_(rig) {}
        void OnLinkStatus(const monitor_common::LinkStatus& status) override { rig_.Told(status); }

    private:
        PollerLinkRig& rig_;
    };

    monitor_common::WorkerLine::Options Quick()
    {
        monitor_common::WorkerLine::Options quick;
        quick.reopenMs = 2;
        quick.recheckMs = 20;
        quick.clocks = rig.Clocks();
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
        monitor.Load(engine);
        ASSERT_TRUE(rig.adapter.PlugIn(rig.cable));
        ASSERT_TRUE(engine.Core().Link().Open(Monitor::kPort, 115200)) << engine.Core().Link().LastOpenReason();
        ASSERT_TRUE(engine.Core().Start());
        ASSERT_TRUE(engine.Core().Release());
        ASSERT_TRUE(Eventually([&] { return rig.cable.CommandsTo(monitor.unit).size() >= 10; }));
    }
    void TearDown() override { engine.Core().Exit(); }

    // Called on the worker thread after each of its requests.
    void OnHeard(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> guard(hookLock_);
        heard_ = std::move(hook);
    }
    // The worker's last status; Live before any.
    State LastState() const
    {
        const std::vector<State> states = rig.States();
        return states.empty() ? State::Live : states.back();
    }
    // The worker found the sibling and asked it nothing but who it is.
    void ExpectTheSiblingOnlyChecked()
    {
        ASSERT_TRUE(Eventually([&] { return !rig.States().empty(); }));
        EXPECT_EQ(rig.States(), std::vector<State>{State::OtherUnit});
        EXPECT_EQ(rig.CommandsThroughTheCable(monitor.sibling),
                  (std::set<int>{kSchema, UnitRequest::kGetFirmware, Monitor::kUnitRecord}));
    }
    // The cable moves back to the unit shown, which is found live again.
    void BackToTheUnitShown()
    {
        rig.cable.MoveLosing(monitor.unit, 1);
        ASSERT_TRUE(Eventually([&] { return rig.States().size() == 2; }));
        EXPECT_EQ(rig.States().back(), State::Live);
        rig.ForgetStatuses();
    }

    // The worker's request is lost as the cable moves, and a command given
    // before that is sent as the worker reports that exchange: the gate shut
    // with the exchange, so the command waits for the worker's check, which
    // finds the sibling. The sibling gets nothing, and the reason says
    // another unit.
    void ExpectACommandBehindTheLostRequestHeldBack()
    {
        const CommandPass pass = PassTaken(engine.Core().Link());
        std::atomic<bool> fired{false};
        std::future<bool> command;
        LinkFailure why = LinkFailure::None;
        OnHeard([&] {
            if (fired || !rig.cable.Moved())
                return;
            command = std::async(std::launch::async,
                                 [&] { return Monitor::SendWithAPass(engine.Core().Link(), pass, &why); });
            fired = true;
        });
        rig.cable.MoveLosing(monitor.sibling, 1);
        ASSERT_TRUE(Eventually([&] { return fired.load(); }));
        OnHeard(nullptr);
        EXPECT_FALSE(command.get());
        EXPECT_TRUE(why == LinkFailure::OtherUnit || why == LinkFailure::OtherUnitAfterGiven) << LinkFailureText(why);
        EXPECT_EQ(Monitor::CarriedWithAPass(monitor.sibling), 0);
        ExpectTheSiblingOnlyChecked();
    }

    // How often command's request reached the unit through the cable.
    int Reached(const SimUnit& unit, int command) const
    {
        const std::vector<int> reached = rig.cable.CommandsTo(unit);
        return int(std::count(reached.begin(), reached.end(), command));
    }
    int Spoiled() const { return rig.cable.RepliesLost() + rig.cable.RepliesFlipped(); }
    // The questions and messages of ui, in order.
    static std::vector<std::string> Boxes(const typename Monitor::Ui& ui)
    {
        std::vector<std::string> boxes;
        for (const std::string& box : Monitor::Boxes(ui))
            if (box.rfind("? ", 0) == 0 || box.rfind("! ", 0) == 0)
                boxes.push_back(box);
        return boxes;
    }
    // c given as the user gives it, its questions answered from its script
    // after whileAsked (when set) ran, with the brief raised waits; the
    // user's side of it.
    std::unique_ptr<typename Monitor::Ui> Give(const MovedCommand<Monitor>& c,
                                               std::function<void()> whileAsked = nullptr)
    {
        std::unique_ptr<typename Monitor::Ui> ui = Monitor::NewUi(engine);
        ui->answers.assign(c.answers.begin(), c.answers.end());
        ui->whileAsked = std::move(whileAsked);
        typename Monitor::Flows flows(engine, *ui, Monitor::Brief());
        c.run(flows);
        return ui;
    }
    // What the user was told of c: its question, then the failure with why
    // (None: none).
    static std::vector<std::string> Told(const MovedCommand<Monitor>& c, LinkFailure why)
    {
        std::vector<std::string> boxes;
        if (c.question)
            boxes.push_back(std::string("? ") + c.question);
        if (why != LinkFailure::None)
            boxes.push_back(std::string("! ") + c.failure + "\n\n" + LinkFailureText(why));
        return boxes;
    }

    // A noisy line: one reply in 20 lost or with a bit flipped (seeded),
    // after the unit carried out its request. Each command is given there a
    // few times, its question up until a reply was spoiled: each is carried
    // out, and fails only where its own last try went unanswered, saying
    // that it may or may not have reached the unit. A reply the worker lost,
    // while the question was up or while the command waited for the channel,
    // costs it nothing, and the window is told nothing.
    void ExpectEveryCommandCarriedOutOnANoisyLine()
    {
        rig.cable.SpoilReplies(40, 40);
        int asked = 0;
        for (int round = 0; round < 4; ++round) {
            for (const MovedCommand<Monitor>& c : Monitor::Commands()) {
                SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
                const int spoiled = Spoiled();
                const int before = Reached(monitor.unit, c.command);
                const std::unique_ptr<typename Monitor::Ui> ui = Give(
                    c, [&] { ASSERT_TRUE(Eventually([&] { return Spoiled() > spoiled; })); });
                EXPECT_GT(Reached(monitor.unit, c.command), before) << "carried out";
                const std::vector<std::string> boxes = Boxes(*ui);
                EXPECT_TRUE(boxes == Told(c, LinkFailure::None) || boxes == Told(c, LinkFailure::Unconfirmed))
                    << ::testing::PrintToString(boxes);
                asked += c.question ? 1 : 0;
            }
        }
        rig.cable.SpoilReplies(0, 0);
        EXPECT_GE(Spoiled(), asked) << "a reply spoiled under each question";
        EXPECT_TRUE(rig.States().empty());
    }

    // What happens on the line while a command's question is up.
    enum class WhileAsked {
        kReplyLost,           // a reply lost, and the unit shown found again
        kToTheSibling,        // the cable moved to the sibling, which was found
        kToTheSiblingAndBack, // and back to the unit shown, found again
    };
    // Each command with a question, answered Yes after what: it goes to the
    // unit shown found again; after a move it sends nothing, to either unit,
    // and the reason says another unit.
    void ExpectTheQuestionAnsweredAfter(WhileAsked what)
    {
        GzpLink& link = engine.Core().Link();
        for (const MovedCommand<Monitor>& c : Monitor::Commands()) {
            if (!c.question)
                continue;
            SCOPED_TRACE(c.name);
            const int before = Reached(monitor.unit, c.command);
            const std::unique_ptr<typename Monitor::Ui> ui = Give(c, [&] {
                if (what == WhileAsked::kReplyLost) {
                    const int lost = rig.cable.RepliesLost();
                    const int checks = Asked(rig.cable, kSchema);
                    rig.cable.SpoilReplies(1, 0);
                    ASSERT_TRUE(Eventually([&] { return rig.cable.RepliesLost() > lost; }));
                    rig.cable.SpoilReplies(0, 0);
                    ASSERT_TRUE(Eventually([&] { return Asked(rig.cable, kSchema) > checks; })) << "checked";
                    ASSERT_TRUE(Eventually([&] { return link.Gate().Shut() == LinkFailure::None; }));
                    return;
                }
                rig.cable.MoveLosing(monitor.sibling, 1);
                ASSERT_TRUE(Eventually([&] { return LastState() == State::OtherUnit; }));
                if (what == WhileAsked::kToTheSiblingAndBack) {
                    rig.cable.MoveLosing(monitor.unit, 1);
                    ASSERT_TRUE(Eventually([&] { return link.Gate().Shut() == LinkFailure::None; }));
                }
            });
            EXPECT_EQ(Reached(monitor.sibling, c.command), 0);
            switch (what) {
            case WhileAsked::kReplyLost:
                EXPECT_EQ(Boxes(*ui), Told(c, LinkFailure::None));
                EXPECT_GT(Reached(monitor.unit, c.command), before);
                EXPECT_TRUE(rig.States().empty());
                break;
            case WhileAsked::kToTheSibling:
                EXPECT_EQ(Boxes(*ui), Told(c, LinkFailure::OtherUnit));
                EXPECT_EQ(Reached(monitor.unit, c.command), before);
                ASSERT_NO_FATAL_FAILURE(BackToTheUnitShown());
                break;
            case WhileAsked::kToTheSiblingAndBack:
                EXPECT_EQ(Boxes(*ui), Told(c, LinkFailure::OtherUnitAfterGiven));
                EXPECT_EQ(Reached(monitor.unit, c.command), before);
                rig.ForgetStatuses();
                break;
            }
        }
    }

    // A noisy line: the unit shown loses one reply in 500 at random. Each
    // lost reply has whoever answers next checked, and the unit shown is
    // found again at once: the window is told nothing, and each command
    // whose unit tells is carried out.
    void ExpectANoisyLineLiveAndTakingCommands()
    {
        rig.StartTheClock();
        const int checksBefore = Asked(rig.cable, kSchema);
        rig.cable.LoseOneIn(500);
        ASSERT_TRUE(Eventually([&] { return rig.cable.NoiseLost() >= 5; }, 60000));
        rig.cable.LoseOneIn(0);
        // No more replies lost, to noise or to the machine's load.
        PollerLinkRig::WaitPatiently(engine.Core().Link(), rig.cable);
        ASSERT_TRUE(Eventually([&] { return engine.Core().Link().Gate().Shut() == LinkFailure::None; }));
        EXPECT_GT(Asked(rig.cable, kSchema) - checksBefore, 0) << "lost replies are checked";
        EXPECT_TRUE(rig.States().empty());
        int given = 0;
        for (const MovedCommand<Monitor>& c : Monitor::Commands()) {
            if (!c.carried)
                continue;
            SCOPED_TRACE(c.name);
            const std::unique_ptr<typename Monitor::Ui> ui = Monitor::NewUi(engine);
            ui->answers.assign(c.answers.begin(), c.answers.end());
            typename Monitor::Flows flows(engine, *ui);
            c.run(flows);
            EXPECT_TRUE(ui->messages.empty()) << ui->LastMessage();
            EXPECT_EQ(c.carried(monitor.unit), 1);
            ++given;
        }
        EXPECT_GE(given, 2);
        EXPECT_TRUE(rig.States().empty());
    }

    Monitor monitor;
    PollerLinkRig rig{monitor.unit, Monitor::kPort};
    StatusSink sink{rig};

private:
    std::mutex hookLock_;
    std::function<void()> heard_;

protected:
    typename Monitor::Engine engine{sink, Monitor::EngineOptions(Quick())};
};

// Each command whose first request is lost as the cable moves to the
// sibling: it fails with why, told once the user was asked, the sibling
// carries out nothing and is only checked, and the unit shown, back on the
// cable, is live again.
template <class Monitor>
class CommandLostAsTheCableMovesFixture : public CommandsAcrossMovesFixture<Monitor>,
                                          public ::testing::WithParamInterface<MovedCommand<Monitor>> {
protected:
    void ExpectItFailsWithWhy()
    {
        const MovedCommand<Monitor>& c = this->GetParam();
        this->rig.cable.MoveLosing(this->monitor.sibling, 1, c.command);
        const std::unique_ptr<typename Monitor::Ui> ui = this->Give(c);
        EXPECT_EQ(this->Boxes(*ui), this->Told(c, c.reason));
        if (c.carried) {
            EXPECT_EQ(c.carried(this->monitor.sibling), 0);
            EXPECT_EQ(c.carried(this->monitor.unit), 0);
        }
        ASSERT_NO_FATAL_FAILURE(this->ExpectTheSiblingOnlyChecked());
        ASSERT_NO_FATAL_FAILURE(this->BackToTheUnitShown());
    }
};

// Each command whose first request is lost on a line that stays on the
// unit shown: the worker's check finds that unit again, and a command of
// several tries (told Interrupted when moved) is carried out by a later
// try; a command of one try says it may or may not have reached the unit.
template <class Monitor>
class CommandLostOnTheLineFixture : public CommandsAcrossMovesFixture<Monitor>,
                                    public ::testing::WithParamInterface<MovedCommand<Monitor>> {
protected:
    void ExpectALaterTryOrTheReasonItMayHaveReached()
    {
        const MovedCommand<Monitor>& c = this->GetParam();
        const bool severalTries = c.reason == LinkFailure::Interrupted;
        const int before = this->Reached(this->monitor.unit, c.command);
        this->rig.cable.MoveLosing(this->monitor.unit, 1, c.command);
        const std::unique_ptr<typename Monitor::Ui> ui = this->Give(c);
        EXPECT_TRUE(this->rig.cable.Moved()) << "the request was lost";
        EXPECT_EQ(this->Boxes(*ui), this->Told(c, severalTries ? LinkFailure::None : LinkFailure::Unconfirmed));
        EXPECT_EQ(this->Reached(this->monitor.unit, c.command), before + (severalTries ? 1 : 0));
        EXPECT_TRUE(this->rig.States().empty());
    }
};
