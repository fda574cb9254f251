#include "LinkWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using State = LinkStatus::State;

// What the worker tells the watch, one step at a time, on a clock the
// test moves.
enum class Feed { Answered, Unanswered, Lost, Back };

struct Step {
    std::time_t at; // the clock when the step is fed
    Feed feed;
    bool changes; // the watch says the status changed
};

struct WatchCase {
    const char* name;
    std::vector<Step> steps;
    State state;       // after the last step
    std::time_t since; // after the last step
    const char* text;  // the window's line after the last step
};

// Local time is UTC here, so the times of day are known.
class LinkWatchTest : public ::testing::TestWithParam<WatchCase> {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
};

constexpr std::time_t k10h = 10 * 3600; // 10:00:00 on the first of January 1970

TEST_P(LinkWatchTest, StatusFollowsWhatTheWorkerSees)
{
    const WatchCase& c = GetParam();
    std::time_t now = 0;
    LinkWatch watch(LinkWatch::kSilentCycles, [&now] { return now; });
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        now = step.at;
        bool changed = false;
        switch (step.feed) {
        case Feed::Answered:
            changed = watch.CycleEnded(true);
            break;
        case Feed::Unanswered:
            changed = watch.CycleEnded(false);
            break;
        case Feed::Lost:
            changed = watch.LineLost();
            break;
        case Feed::Back:
            changed = watch.LineBack();
            break;
        }
        EXPECT_EQ(changed, step.changes) << "step " << i;
    }
    EXPECT_EQ(watch.Status().state, c.state);
    EXPECT_EQ(watch.Status().since, c.since);
    EXPECT_EQ(watch.Status().Text(), c.text);
    EXPECT_EQ(watch.Status().Stale(), c.state != State::Live);
}

using F = Feed;

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkWatchTest,
    ::testing::Values(
        WatchCase{"ReadingsFailingNowAndThenAreNoOutage",
                  {{k10h, F::Answered, false},
                   {k10h + 1, F::Unanswered, false},
                   {k10h + 2, F::Unanswered, false},
                   {k10h + 3, F::Answered, false},
                   {k10h + 4, F::Unanswered, false},
                   {k10h + 5, F::Unanswered, false}},
                  State::Live,
                  0,
                  ""},
        WatchCase{"ThreeSilentCyclesDateFromTheLastAnswer",
                  {{k10h + 7, F::Answered, false},
                   {k10h + 20, F::Unanswered, false},
                   {k10h + 40, F::Unanswered, false},
                   {k10h + 60, F::Unanswered, true},
                   {k10h + 80, F::Unanswered, false}},
                  State::Silent,
                  k10h + 7,
                  "Unit not answering since 10:00:07"},
        WatchCase{"SilentFromTheStartDatesFromTheFirstEmptyCycle",
                  {{k10h + 1, F::Unanswered, false}, {k10h + 2, F::Unanswered, false}, {k10h + 3, F::Unanswered, true}},
                  State::Silent,
                  k10h + 1,
                  "Unit not answering since 10:00:01"},
        WatchCase{"AnAnswerEndsTheSilence",
                  {{k10h, F::Unanswered, false},
                   {k10h, F::Unanswered, false},
                   {k10h, F::Unanswered, true},
                   {k10h + 9, F::Answered, true}},
                  State::Live,
                  0,
                  ""},
        WatchCase{"ALostLineIsSaidAtOnce",
                  {{k10h, F::Answered, false}, {k10h + 3725, F::Lost, true}, {k10h + 3800, F::Lost, false}},
                  State::Lost,
                  k10h + 3725,
                  "Unit not answering since 11:02:05 (line lost)"},
        WatchCase{"ALostLineKeepsTheTimeASilentUnitWentQuiet",
                  {{k10h, F::Answered, false},
                   {k10h + 1, F::Unanswered, false},
                   {k10h + 2, F::Unanswered, false},
                   {k10h + 3, F::Unanswered, true},
                   {k10h + 50, F::Lost, true}},
                  State::Lost,
                  k10h,
                  "Unit not answering since 10:00:00 (line lost)"},
        WatchCase{"EmptyCyclesOnALostLineChangeNothing",
                  {{k10h, F::Lost, true}, {k10h + 1, F::Unanswered, false}, {k10h + 2, F::Unanswered, false}},
                  State::Lost,
                  k10h,
                  "Unit not answering since 10:00:00 (line lost)"},
        WatchCase{"AReopenedLineIsSilentUntilTheUnitAnswers",
                  {{k10h + 5, F::Lost, true}, {k10h + 30, F::Back, true}, {k10h + 31, F::Unanswered, false}},
                  State::Silent,
                  k10h + 5,
                  "Unit not answering since 10:00:05"},
        WatchCase{"BackOnlyAfterALoss", {{k10h, F::Answered, false}, {k10h + 1, F::Back, false}}, State::Live, 0, ""},
        WatchCase{"AnswersOnTheReopenedLineBringItBack",
                  {{k10h + 5, F::Lost, true}, {k10h + 30, F::Back, true}, {k10h + 31, F::Answered, true}},
                  State::Live,
                  0,
                  ""}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

TEST(LinkStatusTest, TheDumpSaysTheReadingsAreFromBeforeTheLoss)
{
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    const struct {
        LinkStatus status;
        const char* note;
    } cases[] = {
        {{State::Live, 0}, ""},
        {{State::Silent, k10h + 59}, "Readings from before 10:00:59: the unit has not answered since then"},
        {{State::Lost, 23 * 3600 + 59 * 60 + 58}, "Readings from before 23:59:58: the line to the unit was lost then"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status.DumpNote(), c.note);
}

} // namespace
