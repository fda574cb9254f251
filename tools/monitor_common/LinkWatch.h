#pragma once

#include "LinkStatus.h"

#include <ctime>
#include <functional>

// Turns what a polling worker sees of its unit into the LinkStatus its
// window shows. The worker feeds it the outcome of each polling cycle (did
// the unit answer any request of it?) and tells it when the port lost its
// device and when it was opened again; each call says whether the status
// changed, so the worker tells the window only then.
//
// A reading that fails now and then is no outage: the unit is silent only
// after silentCycles whole cycles without a single answer. A lost line is
// known at once. A reopened line stays silent until the unit answers. Used
// by one thread, the worker's; the window gets copies of Status().
class LinkWatch {
public:
    // Three cycles: a unit that drops a reply, or is busy for a moment, still
    // answers something in that time, while a silent unit shows within a few
    // seconds at the units' 250 ms reply wait.
    static constexpr int kSilentCycles = 3;

    using Now = std::function<std::time_t()>;

    explicit LinkWatch(
        int silentCycles = kSilentCycles, Now now = [] { return std::time(nullptr); });

    // A polling cycle ended; answered when the unit answered at least one of
    // its requests.
    bool CycleEnded(bool answered);
    // The port lost its device (unplugged adapter, hang-up).
    bool LineLost();
    // The port was opened again; the unit has yet to answer.
    bool LineBack();

    const LinkStatus& Status() const { return status_; }

private:
    int silentCycles_;
    Now now_;
    LinkStatus status_;
    int unanswered_ = 0;
    // The end of the last cycle the unit answered in; 0 before the first.
    std::time_t lastAnswer_ = 0;
};
