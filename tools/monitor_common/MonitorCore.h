#pragma once

#include "CPolledIPC.h"
#include "CommandTries.h"
#include "ConnectPing.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "UnitIdentity.h"

#include <functional>
#include <memory>
#include <optional>

class FlowUi;

namespace monitor_common {

// What both monitors' engines are built on: the request channel to the unit,
// the worker's mailbox, the polling worker and the identity of the unit the
// window shows. The engine hands its poller over once (Serve); the core
// owns it from then on and destroys it only after the worker has been
// joined, so the poller never outlives or predeceases its thread. Start runs
// the worker thread, which waits for Release; Exit stops and joins it and
// then closes the channel, in every state (also when the worker was never
// started or released), so the window's exit is this one call.
class MonitorCore {
public:
    // What the worker runs; Run returns once the stop command was taken.
    class Body {
    public:
        virtual ~Body() = default;
        virtual void Run() = 0;
    };

    // ping: how Connect knows a unit listens on the chosen port.
    explicit MonitorCore(ConnectPing ping);
    // Exit, unless it ran already.
    ~MonitorCore();
    MonitorCore(const MonitorCore&) = delete;
    MonitorCore& operator=(const MonitorCore&) = delete;

    // For the engine's own flows and the tests; no window uses it.
    GzpLink& Link() { return link_; }
    CPolledIPC& Mailbox() { return ipc_; }
    // The unit the window shows, as the start-up identified it; set before
    // Release, not changed afterwards. A port that comes back must lead to
    // this unit again before the worker polls it.
    UnitIdentity& ShownUnit() { return shownUnit_; }
    const UnitIdentity& ShownUnit() const { return shownUnit_; }

    // The worker's body and where an error that ends its polling is told
    // (on the worker thread); once, before Start.
    void Serve(std::unique_ptr<Body> body, PolledWorker::StopReport stopped);

    // Opens the COM port on the channel and pings the unit; the user is told
    // why when it would not open or no unit answered, and the port is then
    // closed. GUI thread.
    ConnectPing::Result Connect(int port, FlowUi& ui);

    // Starts the worker thread, waiting for its release; false when it runs
    // already or has no body.
    bool Start();
    // Sends the start command; true when the worker accepted it (false when
    // it was already polling, was never started or the core has exited).
    bool Release();
    bool IsReleased() const { return worker_.IsReleased(); }
    bool WorkerRunning() const { return worker_.IsStarted(); }
    // Any thread: a pass for a unit command given now (None), or why no
    // command may go to the port now: a reply was lost and the worker checks
    // who answers, the line is lost or silent, or another unit answers on
    // it.
    LinkFailure TakePass(std::optional<CommandPass>& pass) const { return link_.Gate().TakePass(pass); }
    // As TakePass, but while the worker checks who answers after a lost
    // reply, waits for the check's outcome first (kCheckWait at most).
    LinkFailure AwaitPass(std::optional<CommandPass>& pass) const { return link_.Gate().AwaitPass(pass, kCheckWait); }
    // Stops and joins the worker, then closes the channel. Safe to call more
    // than once.
    void Exit();

private:
    const ConnectPing ping_;
    GzpLink link_;
    CPolledIPC ipc_;
    UnitIdentity shownUnit_;
    // Declared after what it uses; the worker is joined before it goes.
    std::unique_ptr<Body> body_;
    PolledWorker::StopReport stopped_;
    PolledWorker worker_{ipc_};
};

} // namespace monitor_common
