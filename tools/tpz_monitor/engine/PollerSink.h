#pragma once

#include "LinkStatus.h"

#include <string>

namespace tpz_monitor {

// Where the polling worker tells the window what changed. Called on the
// worker thread: an implementation only posts to the GUI thread and returns
// at once; it never touches a control and never waits for the window. What
// is shown waits in the engine (its CycleHandoff and EventHandoff) for the
// GUI thread to take; each is told when it went into an empty handoff.
class PollerSink {
public:
    virtual ~PollerSink() = default;

    // Event-log entries wait in the engine's EventHandoff; during the first
    // load oldest first.
    virtual void OnEvents() = 0;
    // The first load of the event log is complete (also for an empty log);
    // told after its entries went into the handoff.
    virtual void OnEventsLoaded() = 0;
    // What a cycle read of the clock, readings, energy counter and CPLD
    // input word went into the engine's CycleHandoff, which was empty, for
    // the GUI thread to take; before the cycle's event-log requests.
    virtual void OnCycle() = 0;
    // The polling ended by an error and shows nothing new from now on; text
    // is the whole message for the user. The worker has written it on
    // standard error already, so a sink that shows no window may ignore it.
    virtual void OnPollingStopped(const std::string& text) { (void)text; }
    // The unit's line changed state: the readings shown are stale while it
    // is not live.
    virtual void OnLinkStatus(const monitor_common::LinkStatus& status) = 0;
};

} // namespace tpz_monitor
