// TpzMonitor's window commands while the worker polls, across moves of the
// cable (CommandsAcrossMovesFixture.h): the KTPZ shown and its sibling.
#include "TpzCommands.h"

#include <gtest/gtest.h>

namespace {

// Binds the shared across-moves scenarios to TpzCommands, the KTPZ's commands and port; each test
// below only runs one of the fixture's checks against that binding.
class TpzCommandsAcrossMovesTest : public CommandsAcrossMovesFixture<TpzCommands> {};

TEST_F(TpzCommandsAcrossMovesTest, ACommandBehindTheLostRequestIsHeldBack)
{
    ExpectACommandBehindTheLostRequestHeldBack();
}

TEST_F(TpzCommandsAcrossMovesTest, ANoisyLineToTheShownUnitStaysLiveAndTakesCommands)
{
    ExpectANoisyLineLiveAndTakingCommands();
}

TEST_F(TpzCommandsAcrossMovesTest, OnALineSpoilingOneReplyIn20EveryCommandIsCarriedOut)
{
    ExpectEveryCommandCarriedOutOnANoisyLine();
}

TEST_F(TpzCommandsAcrossMovesTest, AQuestionAnsweredAfterALostReplyGoesToTheUnitFoundAgain)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kReplyLost);
}

TEST_F(TpzCommandsAcrossMovesTest, AQuestionAnsweredAfterAMoveToTheSiblingSendsNothing)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kToTheSibling);
}

TEST_F(TpzCommandsAcrossMovesTest, AQuestionAnsweredAfterAMoveToTheSiblingAndBackSendsNothing)
{
    ExpectTheQuestionAnsweredAfter(WhileAsked::kToTheSiblingAndBack);
}

// Unlike the fixture above, this one is parameterised: it runs once for each command
// TpzCommands::Commands() lists.
class TpzCommandLostAsTheCableMovesTest : public CommandLostAsTheCableMovesFixture<TpzCommands> {};

TEST_P(TpzCommandLostAsTheCableMovesTest, FailsWithWhyAndTheNextUnitIsChecked) { ExpectItFailsWithWhy(); }

// MovedCommandName turns each listed command into its test's name, so a failure names the command
// it came from.
INSTANTIATE_TEST_SUITE_P(Commands, TpzCommandLostAsTheCableMovesTest, ::testing::ValuesIn(TpzCommands::Commands()),
                         MovedCommandName<TpzCommands>);

class TpzCommandLostOnTheLineTest : public CommandLostOnTheLineFixture<TpzCommands> {};

TEST_P(TpzCommandLostOnTheLineTest, ALaterTryCarriesItOutOrItSaysItMayHaveReachedTheUnit)
{
    ExpectALaterTryOrTheReasonItMayHaveReached();
}

// The same command list again, each command now lost on the line instead of in a move of the
// cable.
INSTANTIATE_TEST_SUITE_P(Commands, TpzCommandLostOnTheLineTest, ::testing::ValuesIn(TpzCommands::Commands()),
                         MovedCommandName<TpzCommands>);

} // namespace
