#pragma once

#include <chrono>
#include <functional>
#include <optional>

class TemplateWindow;

// Shows what a worker left waiting for a window at most every kShowEvery,
// the newest always: told that something waits, it shows at once when the
// last show is kShowEvery or longer ago, else it sets the window's timer for
// the rest of the interval and shows then. A worker polls as fast as the unit
// answers; a window that re-laid out and repainted its fields for each
// reading would cost more than anyone reads, while ten shows a second still
// follow a changing value. GUI thread only; the window's OnTimer hands its
// timer events to OnTimer.
class PacedShow {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShowEvery{100};

    // show: takes what waits and shows it (nothing when nothing waits).
    // now: the clock the pacing is measured by; empty: Clock's.
    PacedShow(TemplateWindow& window, int timerId, std::function<void()> show,
              std::function<Clock::time_point()> now = {});

    // Something waits: shown now, or when the interval is over.
    void Waiting();
    // Shows what waits at once, as before something told after it (a change
    // of the line's status, the end of the polling).
    void ShowNow();
    // The window's timer event; true when it was this one's (and shown).
    bool OnTimer(int id);

private:
    TemplateWindow& window_;
    int timerId_;
    std::function<void()> show_;
    std::function<Clock::time_point()> now_;
    std::optional<Clock::time_point> shownAt_; // none before the first show
};
