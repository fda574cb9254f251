// What the worker marks of the panel the window shows, and when it tells
// the window, on a clock the test sets.
#include "ShownPanel.h"

#include <gtest/gtest.h>

using namespace qvd_monitor;

namespace {

class ShownPanelTest : public ::testing::Test {
protected:
    int64_t nowMs = 0;
    ShownPanel shown{[this] { return ShownPanel::Clock::time_point(std::chrono::milliseconds(nowMs)); }};
};

// Only the panel shown is marked, and only indexes its tables hold; a take
// clears what it returns and keeps the panel.
TEST_F(ShownPanelTest, MarksOnlyThePanelShown)
{
    shown.Show(1);
    shown.MarkMain(0);
    shown.MarkBreaker(0, 2);
    shown.MarkSubfeed(0, 1);
    shown.MarkBreaker(1, PanelReadingsBlock::kBreakerCount);
    shown.MarkBreaker(1, -1);
    shown.MarkSubfeed(1, PanelReadingsBlock::kSubfeedCount);
    EXPECT_FALSE(shown.Flush()) << "nothing of panel B was marked";
    EXPECT_FALSE(shown.Take().Any());

    shown.MarkBreaker(1, PanelReadingsBlock::kBreakerCount - 1);
    shown.MarkSubfeed(1, 0);
    shown.MarkMain(1);
    const ShownPanel::Marks marks = shown.Take();
    EXPECT_EQ(marks.panel, 1);
    EXPECT_TRUE(marks.main);
    EXPECT_EQ(marks.breakers.count(), 1u);
    EXPECT_TRUE(marks.breakers[PanelReadingsBlock::kBreakerCount - 1]);
    EXPECT_EQ(marks.subfeeds.count(), 1u);
    EXPECT_TRUE(marks.subfeeds[0]);
    const ShownPanel::Marks again = shown.Take();
    EXPECT_FALSE(again.Any());
    EXPECT_EQ(again.panel, 1);
}

// Panel A is shown until the window says otherwise. A switch drops what was
// marked of the panel before: the window reads the new one whole from the
// store. A panel that does not exist changes nothing.
TEST_F(ShownPanelTest, ASwitchDropsTheMarksOfThePanelBefore)
{
    shown.MarkBreaker(0, 1);
    shown.MarkMain(0);
    EXPECT_TRUE(shown.Flush()) << "panel A marked";
    shown.Show(1);
    EXPECT_FALSE(shown.Flush());
    shown.MarkSubfeed(1, 3);
    shown.Show(2);
    shown.Show(-1);
    const ShownPanel::Marks marks = shown.Take();
    EXPECT_EQ(marks.panel, 1);
    EXPECT_TRUE(marks.subfeeds[3]);
    EXPECT_FALSE(marks.main);
    EXPECT_FALSE(marks.breakers.any());
}

// The window is told at once when it was last told an interval ago or
// longer (or never), else not until then or a flush; a flush tells whenever
// marks wait, and counts as a telling. Nothing is told while nothing waits.
TEST_F(ShownPanelTest, TellingIsPacedAndAFlushTellsWhatWaits)
{
    const int64_t every = ShownPanel::kTellEvery.count();
    const struct {
        int64_t atMs;
        int mark; // the breaker marked first; -1: none
        bool flush;
        bool told;
        const char* why;
    } steps[] = {
        {0, -1, false, false, "nothing marked"},
        {0, -1, true, false, "nothing marked to flush"},
        {0, 0, false, true, "the first mark"},
        {10, 1, false, false, "10 ms after the last telling"},
        {every - 1, 2, false, false, "just short of an interval"},
        {every, 3, false, true, "an interval after"},
        {every + 50, 4, true, true, "a flush, whatever the time"},
        {every + 100, 5, false, false, "the flush was a telling"},
        {2 * every + 50, -1, false, true, "an interval after the flush, with marks waiting"},
    };
    for (const auto& s : steps) {
        nowMs = s.atMs;
        if (s.mark >= 0)
            shown.MarkBreaker(0, s.mark);
        EXPECT_EQ(s.flush ? shown.Flush() : shown.Due(), s.told) << s.why;
    }
    // Nobody took the marks: they all wait, then none.
    EXPECT_EQ(shown.Take().breakers.count(), 6u);
    nowMs += 10 * every;
    EXPECT_FALSE(shown.Due());
    EXPECT_FALSE(shown.Flush());
}

} // namespace
