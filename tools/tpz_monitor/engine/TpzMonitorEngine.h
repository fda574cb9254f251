#pragma once

#include "CpldOutputs.h"
#include "CycleHandoff.h"
#include "EventHandoff.h"
#include "EventLogList.h"
#include "MonitorCore.h"
#include "ShownConfig.h"
#include "TpzPoller.h"

namespace tpz_monitor {

class PollerSink;

// What TpzMonitor's window owns besides its controls: the monitors' core
// (channel, mailbox, polling worker, the identity of the unit shown) with
// TpzMonitor's poller, the unit's configuration as the start-up found it
// (kept before the worker's release, which checks a port whose unit is no
// longer known against it), what is shown (the cycle readings and event-log
// entries the worker leaves for the window, and the window's copy of the
// event log) and what the unit holds of the window's doing (the CPLD output
// word).
class TpzMonitorEngine {
public:
    // The worker hands its results to sink, on its own thread.
    explicit TpzMonitorEngine(PollerSink& sink, TpzPoller::Options options = {});
    TpzMonitorEngine(const TpzMonitorEngine&) = delete;
    TpzMonitorEngine& operator=(const TpzMonitorEngine&) = delete;

    monitor_common::MonitorCore& Core() { return core_; }
    const monitor_common::MonitorCore& Core() const { return core_; }
    // Filled by the start-up before Release, not changed afterwards.
    ShownConfig& Config() { return config_; }
    CpldOutputs& Cpld() { return cpld_; }
    // The window takes what the worker put since it last looked.
    CycleHandoff& Cycles() { return cycles_; }
    EventHandoff& Events() { return events_; }
    // The event log as the window lists it; GUI thread only.
    EventLogList& EventList() { return eventList_; }

private:
    // Declared before the core, which joins the worker that uses them
    // before they go.
    ShownConfig config_;
    CycleHandoff cycles_;
    EventHandoff events_;
    EventLogList eventList_;
    CpldOutputs cpld_;
    monitor_common::MonitorCore core_;
};

} // namespace tpz_monitor
