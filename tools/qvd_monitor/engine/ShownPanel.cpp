#include "ShownPanel.h"

namespace qvd_monitor {

ShownPanel::ShownPanel(std::function<Clock::time_point()> now) : now_(std::move(now))
{
    if (!now_)
        now_ = [] { return Clock::now(); };
}

void ShownPanel::Show(int panel)
{
    if (panel < 0 || panel > 1)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    marks_ = Marks{};
    marks_.panel = panel;
}

ShownPanel::Marks ShownPanel::Take()
{
    std::lock_guard<std::mutex> guard(lock_);
    Marks taken = marks_;
    marks_ = Marks{};
    marks_.panel = taken.panel;
    return taken;
}

void ShownPanel::MarkMain(int panel)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (panel == marks_.panel)
        marks_.main = true;
}

void ShownPanel::MarkBreaker(int panel, int index)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (panel == marks_.panel && index >= 0 && size_t(index) < marks_.breakers.size())
        marks_.breakers.set(size_t(index));
}

void ShownPanel::MarkSubfeed(int panel, int index)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (panel == marks_.panel && index >= 0 && size_t(index) < marks_.subfeeds.size())
        marks_.subfeeds.set(size_t(index));
}

bool ShownPanel::Due() { return Tell(false); }

bool ShownPanel::Flush() { return Tell(true); }

bool ShownPanel::Tell(bool always)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!marks_.Any())
        return false;
    const Clock::time_point now = now_();
    if (!always && told_ && now - *told_ < kTellEvery)
        return false;
    told_ = now;
    return true;
}

} // namespace qvd_monitor
