#pragma once

#include "LinkStatus.h"

#include <string>

namespace qvd_monitor {

// Where the polling worker tells the window what changed. Called on the
// worker thread: an implementation only posts to the GUI thread and
// returns at once; it never touches a control and never waits for the
// window.
class PollerSink {
public:
    virtual ~PollerSink() = default;
    // Readings of the panel on screen were stored: what they are is marked
    // in the engine's ShownPanel, for the GUI thread to take. Told when the
    // first mark goes in since the window last took them.
    virtual void OnShownReadings() = 0;
    // The unit clock as the window shows it waits in the engine's
    // ClockHandoff; told when it went into an empty one.
    virtual void OnClock() = 0;
    // The store of this log changed; told only while the event-log window
    // is open.
    virtual void OnEventLog(int log) = 0;
    // The polling ended by an error and shows nothing new from now on; text
    // is the whole message for the user. The worker has written it on
    // standard error already, so a sink that shows no window may ignore it.
    virtual void OnPollingStopped(const std::string& text) { (void)text; }
    // The unit's line changed state: the readings shown are stale while it
    // is not live.
    virtual void OnLinkStatus(const monitor_common::LinkStatus& status) = 0;
};

} // namespace qvd_monitor
