// QvdMonitor's window commands while the worker polls, across moves of the
// cable (CommandsAcrossMovesFixture.h): the QVDF shown and another of the
// same firmware with another unit name.
#include "CommandFlows.h"

#include "CommandsAcrossMovesFixture.h"
#include "QuietSink.h"
#include "QvdMonitorEngine.h"
#include "ScriptMonitorUi.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"
#include "UnitCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qvd_monitor;
using namespace monitor_common;

namespace {

// The traits the CommandsAcrossMoves fixtures read: the engine, flow, UI and simulated-unit types,
// the port and record numbers, the command table, and the helpers that send a command under a pass
// taken earlier.
struct QvdCommands {
    using Engine = QvdMonitorEngine;
    using Flows = CommandFlows;
    using Ui = ScriptMonitorUi;
    using Unit = SimQvdf;
    using QuietSink = ::QuietSink;
    static constexpr int kPort = 32;
    static constexpr int kUnitRecord = 32;

    // Builds the poller's options from the rig's line options, so the engine polls with the same
    // line settings the fixture drives.
    static QvdPoller::Options EngineOptions(const WorkerLine::Options& line)
    {
        return PollerLinkRig::OnTheLine<QvdPoller::Options>(line);
    }
    // The shown unit and its sibling load the same config except for the unit name, so only the
    // name tells them apart after a move. The engine starts with that config and that identity as
    // the unit it shows.
    void Load(Engine& engine)
    {
        const QvdfConfig config = SmallConfig();
        unit.LoadConfig(config);
        QvdfConfig other = config;
        other.Unit.UnitName = "OTHER UNIT";
        sibling.LoadConfig(other);
        engine.Config() = config;
        engine.Core().ShownUnit() = {5, "QVDF V05.001 SIM", 0};
    }
    static std::unique_ptr<Ui> NewUi(Engine& engine) { return std::make_unique<Ui>(engine.Core().Link()); }
    // A command asks before it sends, and tells after.
    static std::vector<std::string> Boxes(const Ui& ui)
    {
        std::vector<std::string> boxes;
        for (const std::string& question : ui.questions)
            boxes.push_back("? " + question);
        for (const auto& message : ui.messages)
            boxes.push_back("! " + message.first);
        return boxes;
    }
    // Cuts the reset's reply wait to 300 ms, from the 3000 ms it otherwise uses, so a lost reset
    // reply fails quickly.
    static CommandTimeouts Brief()
    {
        CommandTimeouts brief;
        brief.resetEnergyMs = 300;
        return brief;
    }
    // Each entry gives the name, the command code the unit logs, the answers to give, the question
    // asked (null: none), the failure text, the failure expected when the command is lost, the
    // flow to run, and optionally a count read from the unit to show it was carried out. Clear log
    // has no such count.
    static std::vector<MovedCommand<QvdCommands>> Commands()
    {
        return {
            {"AutoZero",
             150,
             {},
             nullptr,
             kMsgAutoZeroFailed,
             LinkFailure::Interrupted,
             [](Flows& f) { f.SetAutoZero(true); },
             [](const Unit& u) { return int(u.AutoZero()); }},
            {"ClearLog",
             20,
             {true},
             kAskClearEventLog,
             kMsgClearEventLogFailed,
             LinkFailure::Interrupted,
             [](Flows& f) { f.ClearEventLog(1); }},
            {"ResetKwh",
             147,
             {true},
             kAskResetEnergy,
             kMsgResetEnergyFailed,
             LinkFailure::Unconfirmed,
             [](Flows& f) { f.ResetPanelEnergy(0); },
             [](const Unit& u) { return u.EnergyResets(0); }},
        };
    }
    // Clears the alarms of panel 0 under a pass given by the fixture rather than one taken at send
    // time.
    static bool SendWithAPass(GzpLink& link, const CommandPass& pass, LinkFailure* why)
    {
        return ClearUnitAlarms(link, pass, 0, why);
    }
    // Alarm clears on panel 0, which tells whether the send above reached this unit.
    static int CarriedWithAPass(const Unit& unit) { return unit.AlarmClears(0); }

    SimQvdf unit;
    // Same firmware as unit, but with another unit name.
    SimQvdf sibling;
};

class QvdCommandsAcrossMovesTest : public CommandsAcrossMovesFixture<QvdCommands> {};

TEST_F(QvdCommandsAcrossMovesTest, ACommandBehindTheLostRequestIsHeldBack)
{
    ExpectACommandBehindTheLostRequestHeldBack();
}

TEST_F(QvdCommandsAcrossMovesTest, ANoisyLineToTheShownUnitStaysLiveAndTakesCommands)
{
    ExpectANoisyLineLiveAndTakingCommands();
}

TEST_F(QvdCommandsAcrossMovesTest, OnALineSpoilingOneReplyIn20EveryCommandIsCarriedOut)
{
    ExpectEveryCommandCarriedOutOnANoisyLine();
}

TEST_F(QvdCommandsAcrossMovesTest, AQuestionAnsweredAfterALostReplyGoesToTheUnitFoundAgain)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kReplyLost);
}

TEST_F(QvdCommandsAcrossMovesTest, AQuestionAnsweredAfterAMoveToTheSiblingSendsNothing)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kToTheSibling);
}

TEST_F(QvdCommandsAcrossMovesTest, AQuestionAnsweredAfterAMoveToTheSiblingAndBackSendsNothing)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kToTheSiblingAndBack);
}

class QvdCommandLostAsTheCableMovesTest : public CommandLostAsTheCableMovesFixture<QvdCommands> {};

TEST_P(QvdCommandLostAsTheCableMovesTest, FailsWithWhyAndTheNextUnitIsChecked) { ExpectItFailsWithWhy(); }

// One instance for each command in the table, named by MovedCommandName.
INSTANTIATE_TEST_SUITE_P(Commands, QvdCommandLostAsTheCableMovesTest, ::testing::ValuesIn(QvdCommands::Commands()),
                         MovedCommandName<QvdCommands>);

class QvdCommandLostOnTheLineTest : public CommandLostOnTheLineFixture<QvdCommands> {};

TEST_P(QvdCommandLostOnTheLineTest, ALaterTryCarriesItOutOrItSaysItMayHaveReachedTheUnit)
{
    ExpectALaterTryOrTheReasonItMayHaveReached();
}

// Runs the same commands against a noisy line rather than a cable move.
INSTANTIATE_TEST_SUITE_P(Commands, QvdCommandLostOnTheLineTest, ::testing::ValuesIn(QvdCommands::Commands()),
                         MovedCommandName<QvdCommands>);

} // namespace
