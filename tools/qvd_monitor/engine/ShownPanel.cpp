/*
 * Records which rows of the shown panel the worker stored since the GUI last took the marks, all
 * under one mutex. Show and Take clear the marks; Take keeps the panel. Mark returns true only for
 * the first successful mark after the marks were empty, so the window is told once per batch.
 */
#include "ShownPanel.h"

namespace qvd_monitor {

namespace {

// Marks row index; false for one out of range.
template <size_t N>
bool SetRow(std::bitset<N>& rows, int index)
{
    // Rejects negative indexes and any index at or past the bitset size N.
    if (index < 0 || size_t(index) >= N)
        return false;
    rows.set(size_t(index));
    return true;
}

} // namespace

void ShownPanel::Show(int panel)
{
    if (panel < 0 || panel > 1)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    // Switching panels drops the marks made for the previous one.
    marks_ = Marks{};
    marks_.panel = panel;
}

ShownPanel::Marks ShownPanel::Take()
{
    std::lock_guard<std::mutex> guard(lock_);
    Marks taken = marks_;
    marks_ = Marks{};
    // The marks are cleared after a take, but the shown panel stays.
    marks_.panel = taken.panel;
    return taken;
}

template <typename Set>
bool ShownPanel::Mark(int panel, Set set)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (panel != marks_.panel)
        return false;
    // first is read before the mark is set: marking breaker 3 and then breaker 5 before a Take
    // returns true and then false. A rejected index returns false even into empty marks.
    const bool first = !marks_.Any();
    return set(marks_) && first;
}

bool ShownPanel::MarkMain(int panel)
{
    // The assignment yields true, so a main mark always succeeds.
    return Mark(panel, [](Marks& marks) { return marks.main = true; });
}

bool ShownPanel::MarkBreaker(int panel, int index)
{
    return Mark(panel, [index](Marks& marks) { return SetRow(marks.breakers, index); });
}

bool ShownPanel::MarkSubfeed(int panel, int index)
{
    return Mark(panel, [index](Marks& marks) { return SetRow(marks.subfeeds, index); });
}

} // namespace qvd_monitor
