#pragma once

#include "CPolledIPC.h"
#include "ConnectPing.h"
#include "EventLogSet.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "QvdPoller.h"
#include "QvdfConfig.h"
#include "ReadingsStore.h"
#include "ShownPanel.h"
#include "TargetInfo.h"

#include <optional>

class FlowUi;

namespace qvd_monitor {

class PollerSink;

// What the monitor window owns besides its controls: the request channel to
// the unit, the mailbox, the polling worker, the configuration read at
// start-up, the readings and event-log stores, and the unit the window shows.
// Start runs the worker thread, which waits for Release; Exit stops and
// joins it and then closes the channel, in every state (also when the
// worker was never started or released), so the window's exit is this one
// call.
class QvdMonitorEngine {
public:
    // The worker hands what it stored to sink, on its own thread.
    explicit QvdMonitorEngine(PollerSink& sink, QvdPoller::Options options = {});
    // Exit, unless it ran already.
    ~QvdMonitorEngine();
    QvdMonitorEngine(const QvdMonitorEngine&) = delete;
    QvdMonitorEngine& operator=(const QvdMonitorEngine&) = delete;

    // For the engine's own flows and the tests; no window uses it.
    GzpLink& Link() { return link_; }
    // Filled by the start-up road before Release; not changed afterwards.
    QvdfConfig& Config() { return config_; }
    const QvdfConfig& Config() const { return config_; }
    // The unit the window shows, as the start-up road identified it; set
    // before Release, not changed afterwards. A port that comes back must
    // lead to this unit again before the worker polls it.
    program_common::TargetInfo& Target() { return target_; }
    ReadingsStore& Readings() { return readings_; }
    // The window sets the panel it shows and takes what the worker marked.
    ShownPanel& Shown() { return shown_; }
    EventLogSet& EventLogs() { return logs_; }

    // Opens the COM port on the channel and pings the unit (115200 baud, three
    // pings); the user is told why when it would not open or no unit
    // answered, and the port is then closed. GUI thread.
    monitor_common::ConnectPing::Result Connect(int port, FlowUi& ui);

    // Starts the worker thread, waiting for its release; false when it runs
    // already.
    bool Start();
    // Sends the start command; true when the worker accepted it (false when
    // it was already polling, was never started or the engine has exited).
    bool Release();
    bool IsReleased() const { return worker_.IsReleased(); }
    bool WorkerRunning() const { return worker_.IsStarted(); }
    // Any thread: a pass for a unit command given now (None), or why no
    // command may go to the port now: the line is lost or silent, or
    // another unit answers on it.
    LinkFailure TakePass(std::optional<CommandPass>& pass) const { return link_.Gate().TakePass(pass); }
    // Stops and joins the worker, then closes the channel. Safe to call more
    // than once.
    void Exit();

private:
    PollerSink& sink_;
    // Declared before the worker, which uses them until it is joined.
    GzpLink link_;
    QvdfConfig config_;
    program_common::TargetInfo target_;
    ReadingsStore readings_;
    ShownPanel shown_;
    EventLogSet logs_;
    monitor_common::CPolledIPC ipc_;
    QvdPoller poller_;
    monitor_common::PolledWorker worker_{ipc_};
};

} // namespace qvd_monitor
