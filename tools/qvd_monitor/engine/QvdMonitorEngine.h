#pragma once

#include "ClockHandoff.h"
#include "EventLogSet.h"
#include "MonitorCore.h"
#include "QvdPoller.h"
#include "QvdfConfig.h"
#include "ReadingsStore.h"
#include "ShownPanel.h"

namespace qvd_monitor {

class PollerSink;

// What the monitor window owns besides its controls: the monitors' core
// (channel, mailbox, polling worker, the identity of the unit shown) with
// QvdMonitor's poller, the configuration read at start-up, and what is
// shown: the readings and event-log stores the worker fills, the panel
// shown with what of it the worker marked, and the unit clock.
class QvdMonitorEngine {
public:
    // The worker hands what it stored to sink, on its own thread.
    explicit QvdMonitorEngine(PollerSink& sink, QvdPoller::Options options = {});
    QvdMonitorEngine(const QvdMonitorEngine&) = delete;
    QvdMonitorEngine& operator=(const QvdMonitorEngine&) = delete;

    monitor_common::MonitorCore& Core() { return core_; }
    const monitor_common::MonitorCore& Core() const { return core_; }
    // Filled by the start-up road before Release; not changed afterwards.
    QvdfConfig& Config() { return config_; }
    const QvdfConfig& Config() const { return config_; }
    ReadingsStore& Readings() { return readings_; }
    // The window sets the panel it shows and takes what the worker marked.
    ShownPanel& Shown() { return shown_; }
    EventLogSet& EventLogs() { return logs_; }
    ClockHandoff& Clock() { return clock_; }

private:
    // Declared before the core, which joins the worker that uses them
    // before they go.
    QvdfConfig config_;
    ReadingsStore readings_;
    ShownPanel shown_;
    EventLogSet logs_;
    ClockHandoff clock_;
    monitor_common::MonitorCore core_;
};

} // namespace qvd_monitor
