#pragma once

#include "PanelReadingsBlock.h"

#include <bitset>
#include <mutex>

namespace qvd_monitor {

// The panel the window shows and what of it the worker stored since the
// window last took it. The window sets the panel and takes the marks on the
// GUI thread; the worker marks each row and each main readings it stored.
// Rows of the other panel are not marked: the window reads a panel whole
// from the store when it switches to it. Like a monitor_common::Handoff,
// the marks made before the window takes them wait as one, and the window
// needs telling only when a mark goes into empty marks; it paces its own
// showing.
class ShownPanel {
public:
    struct Marks {
        int panel = 0;
        bool main = false;
        std::bitset<PanelReadingsBlock::kBreakerCount> breakers;
        std::bitset<PanelReadingsBlock::kSubfeedCount> subfeeds;
        bool Any() const { return main || breakers.any() || subfeeds.any(); }
    };

    // GUI thread: the panel now on screen (0 or 1; others are ignored).
    // What was marked of the panel before goes.
    void Show(int panel);
    // GUI thread: what was marked since the last take, cleared; with the
    // panel shown.
    Marks Take();

    // Worker, each after the store, so a switch between the two is answered
    // by the window's own read of the store: nothing for a panel not on
    // screen or an index out of range. True when nothing was marked before:
    // the window is to be told.
    bool MarkMain(int panel);
    bool MarkBreaker(int panel, int index);
    bool MarkSubfeed(int panel, int index);

private:
    // Sets the mark (under the lock) when the panel is the one shown; true
    // when it is the first since the last take.
    template <typename Set>
    bool Mark(int panel, Set set);

    std::mutex lock_;
    Marks marks_;
};

} // namespace qvd_monitor
