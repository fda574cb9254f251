// The pacing of what a worker leaves for a window: on a clock the test sets,
// and once with the window's real timer.
#include "PacedShow.h"

#include "GuiTestEnvironment.h"
#include "TemplateDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Clock = PacedShow::Clock;

constexpr int kTimer = 5;

// An unshown window whose timer events reach its pacing.
class PacedWindow : public TemplateDialog {
public:
    static const DialogTemplate& Tmpl()
    {
        static const DialogTemplate t{1, "Paced", 100, 40, 8, {}};
        return t;
    }

    explicit PacedWindow(std::function<Clock::time_point()> now = {})
        : TemplateDialog(nullptr, Tmpl()), paced(
                                               *this, kTimer, [this] { ++shows; }, std::move(now))
    {
    }

    int shows = 0;
    PacedShow paced;

protected:
    void OnTimer(int id) override { paced.OnTimer(id); }
};

class PacedShowTest : public GuiFixture {
protected:
    void TearDown() override { window->Destroy(); }

    Clock::time_point now{};
    PacedWindow* window = new PacedWindow([this] { return now; });
};

// Told that something waits, the window shows at once when its last show
// is an interval ago or longer (the first one always), else its timer is set
// for the rest of the interval; more tellings meanwhile add nothing. The
// timer shows what waits and stops; a show asked at once stops it too.
TEST_F(PacedShowTest, ShowsAtOnceOrWhenTheIntervalIsOver)
{
    const auto every = PacedShow::kShowEvery;
    enum What { kWaiting, kOwnTimer, kOtherTimer, kNow };
    const struct {
        const char* step;
        Clock::duration at;
        What what;
        int shows;
        bool timer; // the window's timer runs after the step
    } steps[] = {
        {"the first telling", 0ms, kWaiting, 1, false},
        {"10 ms later", 10ms, kWaiting, 1, true},
        {"again before the interval is over", every - 1ms, kWaiting, 1, true},
        {"the timer", every, kOwnTimer, 2, false},
        {"an interval after that show", 2 * every, kWaiting, 3, false},
        {"soon after", 2 * every + 1ms, kWaiting, 3, true},
        {"a show asked at once", 2 * every + 2ms, kNow, 4, false},
        {"a timer event that is not its own", 2 * every + 3ms, kOtherTimer, 4, false},
    };
    for (const auto& s : steps) {
        now = Clock::time_point(s.at);
        switch (s.what) {
        case kWaiting:
            window->paced.Waiting();
            break;
        case kOwnTimer:
            EXPECT_TRUE(window->paced.OnTimer(kTimer)) << s.step;
            break;
        case kOtherTimer:
            EXPECT_FALSE(window->paced.OnTimer(kTimer + 1)) << s.step;
            break;
        case kNow:
            window->paced.ShowNow();
            break;
        }
        EXPECT_EQ(window->shows, s.shows) << s.step;
        EXPECT_EQ(window->TimerRunning(kTimer), s.timer) << s.step;
    }
}

// On the system's clock the held-back show comes from the window's own
// timer through the event loop.
TEST(PacedShowTimer, TheTimerShowsWhatWaits)
{
    auto* window = new PacedWindow;
    window->paced.Waiting();
    window->paced.Waiting();
    ASSERT_EQ(window->shows, 1);
    ASSERT_TRUE(window->TimerRunning(kTimer));
    EXPECT_TRUE(GuiTest::RunUntil([&] { return window->shows == 2; }, 10000)) << "the timer never showed";
    EXPECT_FALSE(window->TimerRunning(kTimer));
    window->Destroy();
}

} // namespace
