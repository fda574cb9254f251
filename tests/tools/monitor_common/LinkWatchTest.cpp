/*
 * Drives LinkWatch through scripted steps on clocks the test moves, and checks what it reports.
 * The parameterised test feeds each case's steps, checks each call's "changed" answer, then checks
 * the final status: its state, its since time, its window text and whether it is stale. A second
 * test checks that Interrupted() holds from a lost reply or lost line until ShownUnitBack(). A
 * third checks the dump notes LinkStatus gives for each state, with local time set to UTC.
 */
#include "LinkWatch.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace monitor_common;

namespace {

using State = LinkStatus::State;

// What the worker and its keeper tell the watch, one step at a time, on
// clocks the test moves: the steady clock, and the wall clock that goes
// with it until somebody sets it (Wall).
enum class Feed { Asked, Lost, Back, Shown, Other, Wall };

// One thing fed to the watch, with the answer that call must give.
struct Step {
    // Non-Wall steps set the steady clock to this absolute time. A Wall step adds this to the wall
    // offset and leaves the steady clock where it was.
    int64_t ms; // the clock when the step is fed, from 10:00:00; Wall: how far the wall clock is set
    Feed feed;
    LinkFailure failure; // Asked: the request's outcome
    const char* family;  // Other
    bool changes;        // the watch says the status changed
};

// Steps that need no family carry an empty one. Asked steps default to reporting no change, since
// most requests change nothing.
Step Ask(int64_t ms, LinkFailure failure, bool changes = false) { return {ms, Feed::Asked, failure, "", changes}; }
Step Reply(int64_t ms, bool changes = false) { return Ask(ms, LinkFailure::None, changes); }
Step NoReply(int64_t ms, bool changes = false) { return Ask(ms, LinkFailure::Timeout, changes); }
// Lost, Back, Shown and Other take no default for changes, so each such step states whether the
// status moved.
Step Lost(int64_t ms, bool changes) { return {ms, Feed::Lost, LinkFailure::None, "", changes}; }
Step Back(int64_t ms, bool changes) { return {ms, Feed::Back, LinkFailure::None, "", changes}; }
Step Shown(int64_t ms, bool changes) { return {ms, Feed::Shown, LinkFailure::None, "", changes}; }
Step Other(int64_t ms, const char* family, bool changes)
{
    return {ms, Feed::Other, LinkFailure::None, family, changes};
}
// Always expects false, because Feed returns false for a Wall step without calling the watch.
Step WallSetBy(int64_t ms) { return {ms, Feed::Wall, LinkFailure::None, "", false}; }

struct WatchCase {
    const char* name;
    std::vector<Step> steps;
    State state;      // after the last step
    // For any non-Live state the test expects since to be k10h plus this. A negative value means a
    // time of day before 10:00:00, as when the wall clock was set back.
    int64_t sinceS;   // seconds from 10:00:00 after the last step; unused while live
    const char* text; // the window's line after the last step
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

// That is 36000 seconds after the epoch, so under UTC every since value reads as a time on that
// day.
constexpr std::time_t k10h = 10 * 3600; // 10:00:00 on the first of January 1970

// For example, WallAt(7900) is k10h plus 7.9 s, which reads 10:00:07 when shown to whole seconds.
LinkWatch::Wall::time_point WallAt(int64_t ms)
{
    return LinkWatch::Wall::from_time_t(k10h) + std::chrono::milliseconds(ms);
}

// Local time is UTC here, so the times of day are known.
class LinkWatchTest : public ::testing::TestWithParam<WatchCase> {
protected:
    // Runs once, before any case of the suite. Without it the since times in the expected text
    // would shift with the machine's time zone.
    static void SetUpTestSuite()
    {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }

    // Maps each step to its one watch call and returns that call's "changed" answer. A Wall step
    // calls nothing: the test loop has already moved the offset.
    static bool Feed(LinkWatch& watch, const Step& step)
    {
        switch (step.feed) {
        case Feed::Asked:
            return watch.Asked(step.failure);
        case Feed::Lost:
            return watch.LineLost();
        case Feed::Back:
            return watch.LineBack();
        case Feed::Shown:
            return watch.ShownUnitBack();
        case Feed::Other:
            return watch.OtherUnit(step.family);
        case Feed::Wall:
            break;
        }
        return false;
    }
};

TEST_P(LinkWatchTest, StatusFollowsWhatTheWorkerSees)
{
    const WatchCase& c = GetParam();
    int64_t steadyMs = 0, wallSetMs = 0;
    LinkWatch::Clocks clocks;
    // Captures steadyMs by reference, so each step's assignment moves the time the watch reads
    // next.
    clocks.steady = [&] { return LinkWatch::Steady::time_point() + std::chrono::milliseconds(steadyMs); };
    // The wall clock follows the steady clock plus the sum of all Wall steps so far. For example,
    // after WallSetBy(-3600000) a reply at steady 1000 is seen at 09:00:01.
    clocks.wall = [&] { return WallAt(steadyMs + wallSetMs); };
    LinkWatch watch(clocks);
    // Each step first moves a clock, then feeds the watch, so the call sees the step's time.
    for (size_t i = 0; i < c.steps.size(); ++i) {
        if (c.steps[i].feed == Feed::Wall)
            wallSetMs += c.steps[i].ms;
        else
            steadyMs = c.steps[i].ms;
        // The step index in the message names which step gave the wrong change answer.
        EXPECT_EQ(Feed(watch, c.steps[i]), c.steps[i].changes) << "step " << i;
    }
    EXPECT_EQ(watch.Status().state, c.state);
    // A Live status must carry a since of 0. Only non-Live states are dated.
    EXPECT_EQ(watch.Status().since, c.state == State::Live ? 0 : k10h + c.sinceS);
    EXPECT_EQ(watch.Status().Text(), c.text);
    EXPECT_EQ(watch.Status().Stale(), c.state != State::Live);
}

using F = LinkFailure;

// Worked case: in ThreeUnanswered..., the reply at 7900 is followed by unanswered requests at
// 8000, 8500, 9000 and 9800 with no change. The change comes at 9900, 2 s after that reply, and
// the silence is dated 10:00:07 from it. In AWallClockSetAnHourOn..., only 300 ms of steady time
// pass after the reply, so no silence is reported despite the hour jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkWatchTest,
    ::testing::Values(
        WatchCase{"RefusedAndGarbledRepliesAreAnswers",
                  {Reply(0), Ask(1000, F::Refused), Ask(2000, F::Refused), Ask(3000, F::BadReply),
                   Ask(4000, F::Undecodable), Ask(9000, F::Refused)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"ADroppedReplyNowAndThenIsNoOutage",
                  {Reply(0), NoReply(1000), NoReply(2000), Reply(3000), NoReply(4000), NoReply(9000)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"ThreeUnansweredRequestsSayItOnceTwoSecondsWentBy",
                  {Reply(7900), NoReply(8000), NoReply(8500), NoReply(9000), NoReply(9800), NoReply(9900, true),
                   NoReply(12000)},
                  State::Silent,
                  7,
                  "Unit not answering since 10:00:07"},
        WatchCase{"TwoUnansweredRequestsAreNoSilenceHoweverLong",
                  {Reply(0), NoReply(60000), NoReply(120000)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"FramesThatAnswerNoRequestOrAFailedWriteAreNoReply",
                  {Reply(0), Ask(1000, F::NoMatch), Ask(2000, F::WriteFailed), Ask(3000, F::NoMatch, true)},
                  State::Silent,
                  0,
                  "Unit not answering since 10:00:00"},
        WatchCase{"SilentFromTheStartDatesFromTheFirstUnansweredRequest",
                  {NoReply(1000), NoReply(2000), NoReply(3000, true)},
                  State::Silent,
                  1,
                  "Unit not answering since 10:00:01"},
        // Setting the wall clock moves no elapsed time: only the
        // time of day that is shown follows it.
        WatchCase{"AWallClockSetAnHourOnTellsNoSilence",
                  {Reply(0), WallSetBy(3600000), NoReply(100), NoReply(200), NoReply(300)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"AWallClockSetAnHourBackHidesNoSilence",
                  {Reply(0), NoReply(500), WallSetBy(-3600000), NoReply(1000), NoReply(1500), NoReply(2500, true)},
                  State::Silent,
                  0,
                  "Unit not answering since 10:00:00"},
        WatchCase{"TheSilenceIsDatedOnTheWallClockOfTheLastReply",
                  {Reply(0), WallSetBy(-3600000), Reply(1000), NoReply(2000), NoReply(3000), NoReply(3100, true)},
                  State::Silent,
                  1 - 3600,
                  "Unit not answering since 09:00:01"},
        // Whoever replies after a silence may be another unit:
        // only the keeper's check of it ends the silence.
        WatchCase{"NoReplyEndsTheSilence",
                  {NoReply(0), NoReply(1000), NoReply(2000, true), Ask(9000, F::Refused), Reply(9500)},
                  State::Silent,
                  0,
                  "Unit not answering since 10:00:00"},
        WatchCase{"TheShownUnitFoundEndsTheSilence",
                  {NoReply(0), NoReply(1000), NoReply(2000, true), Reply(9000), Shown(9500, true)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"ALostLineIsSaidAtOnceDatedFromTheLastReply",
                  {Reply(0), Lost(3725000, true), Lost(3800000, false)},
                  State::Lost,
                  0,
                  "Unit not answering since 10:00:00 (line lost)"},
        WatchCase{"ALostLineKeepsTheTimeASilentUnitWentQuiet",
                  {Reply(0), NoReply(1000), NoReply(2000), NoReply(3000, true), Lost(50000, true)},
                  State::Lost,
                  0,
                  "Unit not answering since 10:00:00 (line lost)"},
        WatchCase{"FailuresThatSayNothingOfTheUnitChangeNothing",
                  {Reply(0), Ask(1000, F::LineLost), Ask(2000, F::NotOpen), Ask(3000, F::BadArgument),
                   Ask(4000, F::RequestTooLarge), Ask(5000, F::LineLost)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"AReopenedPortNobodyAnswersOnIsSilence",
                  {Reply(5000), Lost(6000, true), Back(30000, true), NoReply(31000), NoReply(40000)},
                  State::Silent,
                  5,
                  "Unit not answering since 10:00:05"},
        WatchCase{"BackOnlyAfterALoss", {Reply(0), Back(1000, false)}, State::Live, 0, ""},
        WatchCase{
            "TheShownUnitBackIsLiveAndLaterSilenceDatesFromIt",
            {Reply(5000), Lost(6000, true), Shown(30000, true), NoReply(31000), NoReply(32000), NoReply(33000, true)},
            State::Silent,
            30,
            "Unit not answering since 10:00:30"},
        WatchCase{"AnotherUnitIsSaidWithItsFamily",
                  {Reply(5000), Lost(6000, true), Other(9000, "KTPZ", true), Other(12000, "KTPZ", false)},
                  State::OtherUnit,
                  5,
                  "Another unit on the port (KTPZ) since 10:00:05"},
        WatchCase{"AnotherUnitThatNamesNoFamily",
                  {Reply(5000), Lost(6000, true), Other(9000, "", true)},
                  State::OtherUnit,
                  5,
                  "Another unit on the port since 10:00:05"},
        WatchCase{"AnotherUnitGoneQuietAndTheShownOneBack",
                  {Reply(5000), Lost(6000, true), Other(9000, "QVDF", true), Back(12000, true),
                   Other(15000, "KTPZ", true), Shown(18000, true)},
                  State::Live,
                  0,
                  ""},
        WatchCase{"AnotherUnitsPortLostAgain",
                  {Reply(5000), Lost(6000, true), Other(9000, "QVDF", true), Lost(12000, true)},
                  State::Lost,
                  5,
                  "Unit not answering since 10:00:05 (line lost)"}),
    CaseName());

// One lost reply is no outage, but the cable may have moved: the line is
// interrupted until the keeper's check found the unit shown, whatever
// replies meanwhile.
TEST(LinkWatchInterruption, LastsFromAnyLostReplyOrLineUntilTheShownUnitIsFound)
{
    // Each row gives the outcomes fed in turn, whether the line is then lost, and whether
    // Interrupted() must then hold.
    const struct {
        const char* name;
        std::vector<LinkFailure> outcomes;
        bool lineLost;
        bool interrupted;
    } cases[] = {
        {"replies and refusals", {F::None, F::Refused, F::BadReply, F::Undecodable}, false, false},
        {"one reply lost", {F::None, F::Timeout}, false, true},
        {"frames that answer another request", {F::NoMatch}, false, true},
        {"a failed write", {F::WriteFailed}, false, true},
        {"replies after a lost one", {F::Timeout, F::None, F::None, F::Refused}, false, true},
        {"nothing sent", {F::NotOpen, F::BadArgument, F::RequestTooLarge, F::NotIdentified}, false, false},
        {"the line lost", {F::None}, true, true},
    };
    // Each row gets a fresh watch built without test clocks, so no row's state carries into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWatch watch;
        for (LinkFailure outcome : c.outcomes)
            EXPECT_FALSE(watch.Asked(outcome)) << "no status changes at once";
        if (c.lineLost)
            watch.LineLost();
        EXPECT_EQ(watch.Interrupted(), c.interrupted);
        // Whatever came before, the shown unit being found must clear the interruption and leave
        // the status Live.
        watch.ShownUnitBack();
        EXPECT_FALSE(watch.Interrupted());
        EXPECT_EQ(watch.Status().state, State::Live);
    }
}

// This test is outside the fixture, so it sets UTC itself before formatting times.
TEST(LinkStatusTest, TheDumpSaysTheReadingsAreFromBeforeTheLoss)
{
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // Each status is built as state, since (epoch seconds), family, and the row gives the note
    // DumpNote must return.
    const struct {
        LinkStatus status;
        const char* note;
    } cases[] = {
        {{State::Live, 0, ""}, ""},
        {{State::Silent, k10h + 59, ""}, "Readings from before 10:00:59: the unit has not answered since then"},
        {{State::Lost, 23 * 3600 + 59 * 60 + 58, ""},
         "Readings from before 23:59:58: the line to the unit was lost then"},
        {{State::OtherUnit, k10h + 1, "QVDF"}, "Readings from before 10:00:01: another unit (QVDF) is on the port"},
        {{State::OtherUnit, k10h + 1, ""}, "Readings from before 10:00:01: another unit is on the port"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status.DumpNote(), c.note);
}

} // namespace
