// Scroll offsets, the scroll-bar position, the strip and the click debounce.
#include "ScrollModel.h"

#include <gtest/gtest.h>

using namespace qvdf_config;

namespace {

// This is the height the model is built with. In these tests it gives a scroll range ending at
// offset 672, where the bar reads 100.
constexpr int kHeight = 864;

// SetupScroll sets the range; until it runs, nothing moves (see the next test).
ScrollModel Ready()
{
    ScrollModel s(kHeight);
    s.SetupScroll();
    return s;
}

TEST(ScrollModel, NothingScrollsBeforeTheRangeIsSet)
{
    ScrollModel s(kHeight);
    // Before the range is set, each kind of input leaves both the offset and the bar at 0.
    s.ScrollBy(true, 64);
    EXPECT_EQ(s.Offset(), 0);
    EXPECT_EQ(s.BarPosition(), 0);
    s.Wheel(-120);
    s.KeyDown(ScrollModel::Key::Down);
    s.StripRelease(10, 700);
    EXPECT_EQ(s.Offset(), 0);
    EXPECT_EQ(s.BarPosition(), 0);
}

TEST(ScrollModel, ArrowsReachTheEndExactlyAndStop)
{
    ScrollModel s = Ready();
    // Each arrow step is 32, so 21 steps go 0 → 672, which is exactly the end. One more step is
    // clamped and changes nothing.
    for (int i = 0; i < 21; ++i)
        EXPECT_TRUE(s.KeyDown(ScrollModel::Key::Down));
    EXPECT_EQ(s.Offset(), 672);
    EXPECT_EQ(s.BarPosition(), 100);
    s.KeyDown(ScrollModel::Key::Down);
    EXPECT_EQ(s.Offset(), 672);
    EXPECT_EQ(s.BarPosition(), 100);
}

// The case starts at startOffset, reached through ScrollBy, then applies act and checks the
// resulting offset and bar.
struct Step {
    const char* what;
    int startOffset;
    void (*act)(ScrollModel&);
    int offset;
    int bar;
};

// The bar is offset*100/672 rounded up: 32 → 4.8 → 5, 272 → 40.5 → 41, 224 → 33.3 → 34. A page or
// a 120-step wheel notch moves 64. A strip click with press and release at the same y is judged
// against the 864 height: 18 (about 2%) does nothing, 26 (3%) moves 32, 605 (70%) moves 64.
const Step kSteps[] = {
    {"page up at the top", 0, [](ScrollModel& s) { s.KeyDown(ScrollModel::Key::PageUp); }, 0, 0},
    {"32 down from the top rounds the bar up", 0, [](ScrollModel& s) { s.ScrollBy(true, 32); }, 32, 5},
    {"a zero amount is one step", 0, [](ScrollModel& s) { s.ScrollBy(true, 0); }, 32, 5},
    {"page down", 0, [](ScrollModel& s) { s.KeyDown(ScrollModel::Key::PageDown); }, 64, 10},
    {"wheel away from the user scrolls up", 128, [](ScrollModel& s) { s.Wheel(120); }, 64, 10},
    {"wheel towards the user scrolls down", 0, [](ScrollModel& s) { s.Wheel(-120); }, 64, 10},
    {"up past the top stops at 0", 32, [](ScrollModel& s) { s.KeyDown(ScrollModel::Key::PageUp); }, 0, 0},
    {"arrow up", 96, [](ScrollModel& s) { s.KeyDown(ScrollModel::Key::Up); }, 64, 10},
    {"other keys do nothing", 96, [](ScrollModel& s) { EXPECT_FALSE(s.KeyDown(ScrollModel::Key::Other)); }, 96, 15},
    {"strip click 2 percent below does nothing", 0, [](ScrollModel& s) { s.StripRelease(18, 18); }, 0, 0},
    {"strip click 3 percent below scrolls 32", 0, [](ScrollModel& s) { s.StripRelease(26, 26); }, 32, 5},
    {"strip click 70 percent below scrolls 64", 0, [](ScrollModel& s) { s.StripRelease(605, 605); }, 64, 10},
    {"strip click above scrolls up", 320, [](ScrollModel& s) { s.StripRelease(0, 0); }, 272, 41},
    {"drag of 50 pixels down scrolls 32", 0, [](ScrollModel& s) { s.StripRelease(100, 150); }, 32, 5},
    {"drag of 100 pixels down scrolls 96", 0, [](ScrollModel& s) { s.StripRelease(100, 200); }, 96, 15},
    {"drag upwards scrolls up", 320, [](ScrollModel& s) { s.StripRelease(300, 200); }, 224, 34},
};

TEST(ScrollModel, Steps)
{
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        ScrollModel s = Ready();
        // The offset is only moved when positive, because ScrollBy with a zero amount still moves
        // one step of 32.
        if (step.startOffset > 0)
            s.ScrollBy(true, step.startOffset);
        step.act(s);
        EXPECT_EQ(s.Offset(), step.offset);
        EXPECT_EQ(s.BarPosition(), step.bar);
    }
}

TEST(ClickDebounce, OnePressPer300Ms)
{
    struct Case {
        long at;
        bool counts;
    };
    // A press counts only if it comes at least 300 ms after the last counted press. 1000 counts;
    // 1100 and 1299 do not. 1350 counts because ignored presses do not restart the window. 1649 is
    // 299 ms after it and does not count; 1650 is exactly 300 ms after and counts.
    const Case presses[] = {{1000, true}, {1100, false}, {1299, false}, {1350, true}, {1649, false}, {1650, true}};
    ClickDebounce d;
    for (const Case& c : presses)
        EXPECT_EQ(d.Press(c.at), c.counts) << "press at " << c.at;
}

} // namespace
