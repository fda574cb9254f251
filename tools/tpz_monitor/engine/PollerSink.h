#pragma once

#include "CycleRecord.h"
#include "LinkStatus.h"
#include "TpzUser.h"

#include <memory>
#include <string>

namespace tpz_monitor {

// Where the polling worker hands its results. Called on the worker thread:
// an implementation passes each object on to the GUI thread (posting it
// with its owner) and never touches a control here. Each object belongs to
// the receiver from the call on; one the window never shows is freed with
// the message that carries it.
class PollerSink {
public:
    virtual ~PollerSink() = default;

    // One event-log entry; during the first load oldest first.
    virtual void OnEvent(std::unique_ptr<TpzUser::Event> event) = 0;
    // The first load of the event log is complete (also for an empty log).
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
