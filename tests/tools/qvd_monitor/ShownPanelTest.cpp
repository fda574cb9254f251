// What the worker marks of the panel the window shows, and when it tells
// the window.
#include "ShownPanel.h"

#include <gtest/gtest.h>

using namespace qvd_monitor;

namespace {

class ShownPanelTest : public ::testing::Test {
protected:
    ShownPanel shown;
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
    EXPECT_FALSE(shown.Take().Any()) << "nothing of panel B was marked";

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
    EXPECT_TRUE(shown.MarkBreaker(0, 1)) << "panel A marked";
    shown.MarkMain(0);
    shown.Show(1);
    EXPECT_TRUE(shown.MarkSubfeed(1, 3)) << "the switch left no mark of panel A waiting";
    shown.Show(2);
    shown.Show(-1);
    const ShownPanel::Marks marks = shown.Take();
    EXPECT_EQ(marks.panel, 1);
    EXPECT_TRUE(marks.subfeeds[3]);
    EXPECT_FALSE(marks.main);
    EXPECT_FALSE(marks.breakers.any());
}

// The window is told when a mark goes into empty marks; later marks join
// the waiting ones untold until the window takes them. A mark that sets
// nothing (another panel, an index out of range) tells nothing.
TEST_F(ShownPanelTest, OnlyAMarkIntoEmptyMarksTells)
{
    const struct {
        const char* step;
        bool (*mark)(ShownPanel&);
        bool take; // the window takes the marks before this step
        bool told;
    } steps[] = {
        {"the other panel", [](ShownPanel& p) { return p.MarkBreaker(1, 0); }, false, false},
        {"an index out of range", [](ShownPanel& p) { return p.MarkSubfeed(0, 999); }, false, false},
        {"the first mark", [](ShownPanel& p) { return p.MarkBreaker(0, 0); }, false, true},
        {"a mark while one waits", [](ShownPanel& p) { return p.MarkSubfeed(0, 1); }, false, false},
        {"the main readings while marks wait", [](ShownPanel& p) { return p.MarkMain(0); }, false, false},
        {"the first mark after a take", [](ShownPanel& p) { return p.MarkMain(0); }, true, true},
        {"the same mark again", [](ShownPanel& p) { return p.MarkMain(0); }, false, false},
    };
    for (const auto& s : steps) {
        if (s.take)
            shown.Take();
        EXPECT_EQ(s.mark(shown), s.told) << s.step;
    }
    const ShownPanel::Marks marks = shown.Take();
    EXPECT_TRUE(marks.main);
    EXPECT_FALSE(marks.Any() && (marks.breakers.any() || marks.subfeeds.any())) << "taken before the last two";
}

} // namespace
