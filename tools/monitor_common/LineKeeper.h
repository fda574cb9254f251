#pragma once

#include "LinkFailure.h"
#include "Recheck.h"

#include <atomic>
#include <functional>

class GzpLink;

namespace monitor_common {

class CPolledIPC;
class LinkWatch;

// Keeps a polling worker on the unit its window shows. The worker tells it
// the outcome of each request (Asked) and waits in Hold before each one.
//
// A port that lost its device, as a USB adapter does when it is unplugged,
// fails every request at once, so instead of asking, the worker waits here
// while the port is reopened by the path its COM setting names, looked up
// again at each try, so an adapter plugged back under the same name is
// found again; tries are reopenMs apart and the stop is taken in between.
//
// A reopened port may lead to any unit, and so may a line that went quiet
// (the cable moved from one unit to another, the adapter left in the PC):
// either is a new attach. Quiet is a few requests in a row unanswered
// (LinkWatch::Interrupted), which no cable move can beat, whether or not the
// silence has been told yet. The worker's check tells who answers, and the
// worker goes on only once it is the unit the window shows. Another unit,
// or none, is asked again every recheckMs, in case the first one comes
// back; nothing else is asked of it.
//
// From the moment the unit is not known to be the one shown until the check
// finds it again, the channel's gate is shut: no window command reaches the
// port, and each that is given meanwhile fails with the gate's reason. The
// gate changes before the window is told the status.
class LineKeeper {
public:
    static constexpr int kReopenMs = 1000;
    static constexpr int kRecheckMs = 2000;

    // Who answers on the port, asked with identifying requests only.
    using Check = std::function<Recheck()>;

    LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, Check check, int reopenMs = kReopenMs,
               int recheckMs = kRecheckMs);

    // Called with each change of the watch's status.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // Worker, after each request: how it ended (None for success).
    void Asked(LinkFailure failure);

    // Worker, before each request: true at once while the unit shown
    // answers. After a loss or an interruption, true once the check found
    // that unit on the port; false when the stop command came first
    // (answered).
    bool Hold();

    // How often the port was tried since the start.
    int Tries() const { return tries_.load(); }

private:
    // False when the stop came before the port opened.
    bool Reopen();
    // The gate as the watch's status and interruption say, then the window
    // told when the status changed.
    void Report(bool changed);

    GzpLink& link_;
    CPolledIPC& ipc_;
    LinkWatch& watch_;
    Check check_;
    int reopenMs_;
    int recheckMs_;
    std::function<void()> changed_;
    std::atomic<int> tries_{0};
};

} // namespace monitor_common
