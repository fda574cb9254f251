#pragma once

#include "LineKeeper.h"
#include "LinkWatch.h"

#include <cstdint>

class CPolledIPC;
class GzpLink;
class PollerSink;
class TpzUser;

// The body of TpzMonitor's polling worker. Run() waits for the start
// command, loads the unit's event log once, then cycles through the clock,
// the readings, the energy counter, the CPLD input word and the new
// event-log entries until the stop command, handing every result to the
// sink. It never sleeps except to back off from a failing request that must
// be repeated, and checks for the stop before every request, so a silent
// unit holds the stop at most one exchange.
//
// The event-log info request is repeated until it succeeds, each repeat
// after a growing pause (Backoff::firstMs doubling up to Backoff::maxMs) in
// which the stop is still taken. Entry reads are bounded by the log's count:
// when the unit's newest index jumps further ahead than the log holds
// (cleared, formatted or replaced unit), only the entries the log still
// holds are read.
//
// On a line whose device went away every request would fail at once: the
// worker asks nothing then and waits in its LineKeeper until the port is
// back. The sink hears of each change of the line's status (LinkWatch): for
// the watch, a cycle is one round of asking, and so is each repeat of a
// failed event-log info request, without which the cycle cannot end.
class TpzPoller {
public:
    // The pauses between repeats of the event-log info request.
    struct Backoff {
        int firstMs = 10;
        int maxMs = 500;
        // Between two tries to reopen a port whose device went away.
        int reopenMs = LineKeeper::kReopenMs;
    };

    TpzPoller(GzpLink& link, CPolledIPC& ipc, PollerSink& sink) : TpzPoller(link, ipc, sink, Backoff{}) {}
    TpzPoller(GzpLink& link, CPolledIPC& ipc, PollerSink& sink, Backoff backoff);

    void Run();

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return keeper_.Tries(); }

private:
    // The stop check before a request, which also holds the worker while the
    // line is gone: false when the stop was taken.
    bool MayAsk();
    // Tells the watch that a round of asking ended.
    void RoundEnded();
    bool ReadLogInfo(TpzUser& unit, int& count, int& newest);
    bool ReadEntry(TpzUser& unit, uint16_t index);
    bool LoadEventLog(TpzUser& unit);
    bool Cycle(TpzUser& unit);
    bool ReadNewEvents(TpzUser& unit);

    GzpLink& link_;
    CPolledIPC& ipc_;
    PollerSink& sink_;
    Backoff backoff_;
    uint16_t last_ = 0; // the newest event index taken
    LinkWatch watch_;
    LineKeeper keeper_;
    bool answered_ = false; // by the unit, in the running round
};
