#pragma once

#include "PanelReadingsBlock.h"

#include <bitset>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace qvd_monitor {

// The panel the window shows and what of it the worker stored since the
// window last looked. The window sets the panel and takes the marks on the
// GUI thread; the worker marks each row and each main readings it stored
// and asks when to tell the window. Rows of the other panel are not marked:
// the window reads a panel whole from the store when it switches to it.
//
// The window is told of a mark at once when it was last told kTellEvery or
// longer ago, else at the next such mark or at the flush that ends each
// panel, so it redraws a few times a second instead of once per row, and
// nothing it shows is much older than the newest stored.
class ShownPanel {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kTellEvery{100};

    struct Marks {
        int panel = 0;
        bool main = false;
        std::bitset<PanelReadingsBlock::kBreakerCount> breakers;
        std::bitset<PanelReadingsBlock::kSubfeedCount> subfeeds;
        bool Any() const { return main || breakers.any() || subfeeds.any(); }
    };

    // now: the clock the telling is paced by; empty: Clock's.
    explicit ShownPanel(std::function<Clock::time_point()> now = {});

    // GUI thread: the panel now on screen (0 or 1; others are ignored).
    // What was marked of the panel before goes.
    void Show(int panel);
    // GUI thread: what was marked since the last take, cleared; with the
    // panel shown.
    Marks Take();

    // Worker, each after the store, so a switch between the two is answered
    // by the window's own read of the store: nothing for a panel not on
    // screen or an index out of range.
    void MarkMain(int panel);
    void MarkBreaker(int panel, int index);
    void MarkSubfeed(int panel, int index);
    // Worker: true when the window is to be told now, which then counts as
    // told. Due: marks wait and it was last told kTellEvery or longer ago;
    // Flush: marks wait.
    bool Due();
    bool Flush();

private:
    bool Tell(bool always);

    std::function<Clock::time_point()> now_;
    std::mutex lock_;
    Marks marks_;
    std::optional<Clock::time_point> told_; // none until first told
};

} // namespace qvd_monitor
