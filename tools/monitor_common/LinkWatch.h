#pragma once

#include "LinkFailure.h"
#include "LinkStatus.h"

#include <chrono>
#include <functional>
#include <string>

namespace monitor_common {

// Turns what the exchanges with a monitor's unit show into the LinkStatus
// its window shows. It is told the outcome of every exchange on the
// channel, whichever thread made it (the worker's requests, its checks, a
// window command's tries), and its LineKeeper tells it when the port lost
// its device and who answers once the keeper has checked; each call says
// whether the status changed.
//
// Any reply is the unit answering, a refusal or a garbled reply too: only
// requests that got nothing back count towards silence. The unit is silent
// once kSilentRequests requests in a row went unanswered and kSilentAfter
// has passed since its last reply, so a unit that stopped answering shows
// within about two seconds, whatever the requests' reply wait; a reply
// lost now and then is no outage, but it is an interruption: whoever answers
// next must be checked. The status dates every outage from the last reply.
// Elapsed time is measured on a steady clock, so setting the wall clock (by
// hand, or NTP) neither tells a live unit silent nor hides a silence; the
// wall clock gives only the time of day the window shows.
//
// Not locked itself: its keeper calls it under one lock of its own, from
// any thread, and the window gets copies of Status().
class LinkWatch {
public:
    static constexpr int kSilentRequests = 3;
    static constexpr std::chrono::milliseconds kSilentAfter{2000};

    using Steady = std::chrono::steady_clock;
    using Wall = std::chrono::system_clock;
    struct Clocks {
        // Measures how long the unit has been quiet; empty: Steady.
        std::function<Steady::time_point()> steady;
        // The times of day the status shows; empty: Wall.
        std::function<Wall::time_point()> wall;
    };

    explicit LinkWatch(Clocks clocks = {});

    // A request ended with this outcome (None for success). Failures that
    // say nothing of the unit (the line gone, a request that was never
    // sent) change nothing.
    bool Asked(LinkFailure failure);
    // The port lost its device (unplugged adapter, hang-up).
    bool LineLost();
    // The port is open again, or the other unit went quiet, and nobody
    // answers on it.
    bool LineBack();
    // The keeper's check found the unit the window shows on the port, after
    // a reopened port, a silence or an interruption.
    bool ShownUnitBack();
    // A different unit answers on the port; family as it named it, or
    // empty.
    bool OtherUnit(const std::string& family);

    const LinkStatus& Status() const { return status_; }
    // A request went unanswered, or the line went, since the unit shown was
    // last found on the port: the cable may have moved, however briefly, so
    // whoever answers next may be another unit, even while the line is
    // live. Only ShownUnitBack ends it; a reply does not.
    bool Interrupted() const { return interrupted_; }

private:
    void Replied();
    bool Unanswered();
    // The time the current outage dates from.
    std::time_t Since();

    // The unit's last reply (or, before the first, the first unanswered
    // request), on both clocks.
    void Date();

    std::function<Steady::time_point()> steady_;
    std::function<Wall::time_point()> wall_;
    LinkStatus status_;
    int unanswered_ = 0; // requests in a row
    bool interrupted_ = false;
    bool dated_ = false;
    Steady::time_point quietFrom_{};
    Wall::time_point quietFromWall_{};
};

} // namespace monitor_common
