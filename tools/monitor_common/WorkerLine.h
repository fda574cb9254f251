#pragma once

#include "LineKeeper.h"
#include "LinkStatus.h"
#include "LinkWatch.h"

#include <functional>

class GzpLink;

namespace monitor_common {

class CPolledIPC;

// What a monitor's polling worker keeps of its line to the unit the window
// shows: the watch over the unit's answers and the keeper that holds the
// worker while the unit is not known to be on the port. The watch hears of
// every exchange on the link, whichever thread made it; the worker asks
// MayAsk before each request and calls Heard after it, and every change of
// the line's status is told once, in order, on the worker thread.
class WorkerLine {
public:
    struct Options {
        // Between two tries to reopen a port whose device went away.
        int reopenMs = LineKeeper::kReopenMs;
        // Between two checks of who answers on the port.
        int recheckMs = LineKeeper::kRecheckMs;
        // The clocks of the line's status; empty: the system's.
        LinkWatch::Clocks clocks{};
        // Called on the worker thread after each of its requests, before
        // anything of it is told: a test holds the worker there, between an
        // exchange and its report. Empty: none.
        std::function<void()> heard{};
    };
    using Told = std::function<void(const LinkStatus&)>;

    // check: who answers on the port, with identifying requests only;
    // told: each new status.
    WorkerLine(GzpLink& link, CPolledIPC& ipc, const Options& options, LineKeeper::Check check, Told told);
    WorkerLine(const WorkerLine&) = delete;
    WorkerLine& operator=(const WorkerLine&) = delete;

    // While one lasts the line hears of every exchange on the link: the
    // worker holds one from its release to its end.
    class Watching {
    public:
        explicit Watching(WorkerLine& line) : keeper_(line.keeper_) { keeper_.Watch(true); }
        ~Watching() { keeper_.Watch(false); }
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

    private:
        LineKeeper& keeper_;
    };

    // Before a request: false when the stop command was taken (answered),
    // at once or while the worker was held.
    bool MayAsk();
    // After a request: the line's changes since, told.
    void Heard();

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return keeper_.Tries(); }

private:
    CPolledIPC& ipc_;
    std::function<void()> heard_;
    LinkWatch watch_;
    LineKeeper keeper_;
};

} // namespace monitor_common
