#pragma once

#include "CPolledIPC.h"
#include "EventLogSet.h"
#include "MonitorSink.h"
#include "PolledWorker.h"
#include "QvdPoller.h"
#include "QvdfConfig.h"
#include "ReadingsStore.h"
#include "TargetInfo.h"
#include "UnitGate.h"

class GzpLink;

namespace qvd_monitor {

// What the monitor window owns besides its controls: the configuration read
// at start-up, the readings and event-log stores, and the polling worker on
// the window's channel. The worker thread starts with the engine and waits
// for Release; Exit stops and joins it and then closes the channel, in
// every state (also when the worker was never released), so the window's
// exit is this one call.
class QvdMonitorEngine {
public:
    QvdMonitorEngine(GzpLink& link, MonitorSink& sink, QvdPoller::Options options = {});
    // Exit, unless it ran already.
    ~QvdMonitorEngine();
    QvdMonitorEngine(const QvdMonitorEngine&) = delete;
    QvdMonitorEngine& operator=(const QvdMonitorEngine&) = delete;

    // Filled by the start-up road before Release; not changed afterwards.
    QvdfConfig& Config() { return config_; }
    const QvdfConfig& Config() const { return config_; }
    // The unit the window shows, as the start-up road identified it; set
    // before Release, not changed afterwards. A port that comes back must
    // lead to this unit again before the worker polls it.
    TargetInfo& Target() { return target_; }
    ReadingsStore& Readings() { return readings_; }
    EventLogSet& EventLogs() { return logs_; }
    GzpLink& Channel() { return link_; }

    // Sends the start command; true when the worker accepted it (false when
    // it was already polling or the engine has exited).
    bool Release();
    bool IsReleased() const { return worker_.IsReleased(); }
    // Any thread: a pass for a unit command given now (None), or why no
    // command may go to the port now: the line is lost or silent, or
    // another unit answers on it.
    LinkFailure TakePass(GatePass& pass) const;
    // Stops and joins the worker, then closes the channel. Safe to call more
    // than once.
    void Exit();

private:
    GzpLink& link_;
    QvdfConfig config_;
    TargetInfo target_;
    ReadingsStore readings_;
    EventLogSet logs_;
    monitor_common::CPolledIPC ipc_;
    QvdPoller poller_;
    monitor_common::PolledWorker worker_;
};

} // namespace qvd_monitor
