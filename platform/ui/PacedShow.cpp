/*
 * Limits show_ to one call per kShowEvery by the injected clock and defers anything sooner through
 * the window's timer.
 */
#include "PacedShow.h"

#include "TemplateWindow.h"

#include <algorithm>
#include <utility>

PacedShow::PacedShow(TemplateWindow& window, int timerId, std::function<void()> show,
                     std::function<Clock::time_point()> now)
    : window_(window), timerId_(timerId), show_(std::move(show)), now_(std::move(now))
{
    if (!now_)
        now_ = [] { return Clock::now(); };
}

void PacedShow::Waiting()
{
    const Clock::time_point now = now_();
    if (!shownAt_ || now >= *shownAt_ + kShowEvery) {
        ShowNow();
        return;
    }
    if (!window_.TimerRunning(timerId_)) {
        // E.g. last show at 0 ms and Waiting at 30 ms: the timer is set for 70 ms. A running timer
        // is left alone, so later calls do not push the show back.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*shownAt_ + kShowEvery - now);
        window_.SetTimer(timerId_, int(std::max<std::chrono::milliseconds::rep>(wait.count(), 1)));
    }
}

void PacedShow::ShowNow()
{
    // Stopping the timer here means a direct ShowNow also cancels a pending timed show.
    window_.KillTimer(timerId_);
    show_();
    shownAt_ = now_();
}

bool PacedShow::OnTimer(int id)
{
    if (id != timerId_)
        return false;
    ShowNow();
    return true;
}
