#pragma once

#include "CPolledIPC.h"
#include "ConnectPing.h"
#include "CpldOutputs.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "ShownConfig.h"
#include "TargetInfo.h"
#include "TpzPoller.h"

#include <optional>

class FlowUi;

namespace tpz_monitor {

class PollerSink;

// What TpzMonitor's window owns besides its controls: the request channel to
// the unit, the mailbox, the polling worker, the unit the window shows and
// its configuration as the start-up found them (kept before the worker's
// release, which checks a port whose unit is no longer known against them) and what
// the unit holds of the window's doing (the CPLD output word).
// Start runs the worker thread, which waits for Release; Exit stops and
// joins it and then closes the channel, in every state (also when the
// worker was never started or released), so the window's exit is this one
// call.
class TpzMonitorEngine {
public:
    // The worker hands its results to sink, on its own thread.
    explicit TpzMonitorEngine(PollerSink& sink, TpzPoller::Options options = {});
    // Exit, unless it ran already.
    ~TpzMonitorEngine();
    TpzMonitorEngine(const TpzMonitorEngine&) = delete;
    TpzMonitorEngine& operator=(const TpzMonitorEngine&) = delete;

    // For the engine's own flows; no window reaches the channel.
    GzpLink& Link() { return link_; }
    // The unit the window shows, as the start-up attached it; filled before
    // Release, not changed afterwards. A port reopened, silent or that lost a
    // reply must hold it again.
    program_common::TargetInfo& Target() { return target_; }
    // Filled by the start-up before Release, like Target.
    ShownConfig& Config() { return config_; }
    CpldOutputs& Cpld() { return cpld_; }

    // Opens COM port on the channel at 115200 baud and pings the unit (three
    // run-state requests); the user is told why when it fails, and a port
    // without an answer is closed again. An answer marks the program
    // connected (TargetInfo::Current), whatever the attach steps find later.
    monitor_common::ConnectPing::Result Connect(int port, FlowUi& ui);

    // Starts the worker thread, waiting for its release; false when it runs
    // already.
    bool Start();
    // Sends the start command; true when the worker accepted it.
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
    monitor_common::CPolledIPC ipc_;
    program_common::TargetInfo target_;
    ShownConfig config_;
    TpzPoller poller_;
    monitor_common::PolledWorker worker_{ipc_};
    CpldOutputs cpld_;
};

} // namespace tpz_monitor
