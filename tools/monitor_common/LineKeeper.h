#pragma once

#include "LinkFailure.h"
#include "Recheck.h"

#include <atomic>
#include <functional>

class GzpLink;

namespace monitor_common {

class CPolledIPC;
class LinkWatch;

// Brings a polling worker's channel back when its port lost its device, as
// a USB adapter does when it is unplugged: a request on such a line fails at
// once, so instead of asking, the worker waits here. The port is reopened by
// the path its COM setting names, looked up again at each try, so an adapter
// plugged back under the same name is found again; tries are reopenMs apart
// and the stop is taken in between.
//
// A reopened port may lead to any unit, so it is a new attach: the worker's
// check (OnReopen) tells who answers, and the worker goes on only once it is
// the unit the window shows. Another unit, or none, is asked again every
// recheckMs, in case the first one comes back; nothing else is asked of it.
// The window's own commands are held back meanwhile (CommandsBarred), so
// they cannot reach a unit the window does not show either.
class LineKeeper {
public:
    static constexpr int kReopenMs = 1000;
    static constexpr int kRecheckMs = 2000;

    using Check = std::function<Recheck()>;

    LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, int reopenMs = kReopenMs, int recheckMs = kRecheckMs);

    // Called with each change of the watch's status.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
    // Who answers on the reopened port. Without a check the worker goes on
    // at once, the line silent until the unit answers.
    void OnReopen(Check check) { check_ = std::move(check); }

    // Worker, before each request: true at once while the line is there.
    // After a loss, true once the port is open again and the check found
    // the unit shown; false when the stop command came first (answered).
    bool Hold();

    // How often the port was tried since the start.
    int Tries() const { return tries_.load(); }

    // Any thread: why a command of the window must not be sent now, None
    // when it may. LineLost from the loss of the port's device until the
    // reopened port was checked (it may lead to any unit), OtherUnit while
    // another unit answers there. Set before the window is told the status.
    LinkFailure CommandsBarred() const { return barred_.load(); }

private:
    // False when the stop came before the port opened.
    bool Reopen();
    void Report(bool changed);

    GzpLink& link_;
    CPolledIPC& ipc_;
    LinkWatch& watch_;
    int reopenMs_;
    int recheckMs_;
    std::function<void()> changed_;
    Check check_;
    std::atomic<int> tries_{0};
    std::atomic<LinkFailure> barred_{LinkFailure::None};
};

} // namespace monitor_common
