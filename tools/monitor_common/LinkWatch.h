#pragma once

#include "LinkFailure.h"
#include "LinkStatus.h"

#include <chrono>
#include <functional>
#include <string>

namespace monitor_common {

// Turns what a polling worker sees of its unit into the LinkStatus its
// window shows. The worker tells it the outcome of every request it makes,
// and its LineKeeper tells it when the port lost its device and who answers
// once it is open again; each call says whether the status changed, so the
// worker tells the window only then.
//
// Any reply is the unit answering, a refusal or a garbled reply too: only
// requests that got nothing back count towards silence. The unit is silent
// once kSilentRequests requests in a row went unanswered and kSilentAfter
// has passed since its last reply, so one dropped reply is no outage while
// a unit that stopped answering shows within about two seconds, whatever
// the requests' reply wait. The status dates every outage from the last
// reply. Elapsed time is measured on a steady clock, so setting the wall
// clock (by hand, or NTP) neither tells a live unit silent nor hides a
// silence; the wall clock gives only the time of day the window shows.
// Used by one thread, the worker's; the window gets copies of Status().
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
    // The reopened port leads to the unit the window shows, which answered.
    bool ShownUnitBack();
    // A different unit answers on the reopened port; family as it named it,
    // or empty.
    bool OtherUnit(const std::string& family);

    const LinkStatus& Status() const { return status_; }
    // kSilentRequests requests in a row went unanswered, however quickly:
    // the line was interrupted long enough for a cable to move, so whoever
    // answers next may be another unit, even before the silence is told.
    bool Interrupted() const { return unanswered_ >= kSilentRequests; }

private:
    bool Replied();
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
    bool dated_ = false;
    Steady::time_point quietFrom_{};
    Wall::time_point quietFromWall_{};
};

} // namespace monitor_common
