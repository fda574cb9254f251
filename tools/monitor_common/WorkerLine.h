#pragma once

#include "LineKeeper.h"
#include "LinkStatus.h"
#include "LinkWatch.h"

#include <functional>

class GzpLink;
class UnitRequest;

namespace monitor_common {

class CPolledIPC;

// What a monitor's polling worker keeps of its line to the unit the window
// shows: the watch over the unit's answers and the keeper that holds the
// worker while the unit is not known to be on the port. The worker asks
// MayAsk before each request and tells Heard after it; every change of the
// line's status is told once, on the worker thread.
class WorkerLine {
public:
    struct Options {
        // Between two tries to reopen a port whose device went away.
        int reopenMs = LineKeeper::kReopenMs;
        // Between two checks of who answers on the port.
        int recheckMs = LineKeeper::kRecheckMs;
        // The clocks of the line's status; empty: the system's.
        LinkWatch::Clocks clocks{};
    };
    using Told = std::function<void(const LinkStatus&)>;

    // check: who answers on the port, with identifying requests only;
    // told: each new status.
    WorkerLine(GzpLink& link, CPolledIPC& ipc, const Options& options, LineKeeper::Check check, Told told);
    WorkerLine(const WorkerLine&) = delete;
    WorkerLine& operator=(const WorkerLine&) = delete;

    // Before a request: false when the stop command was taken (answered),
    // at once or while the worker was held.
    bool MayAsk();
    // After a request made on unit: how it ended.
    void Heard(const UnitRequest& unit);

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return keeper_.Tries(); }

private:
    CPolledIPC& ipc_;
    LinkWatch watch_;
    LineKeeper keeper_;
};

} // namespace monitor_common
