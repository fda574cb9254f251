#pragma once

#include "ExchangeWatch.h"
#include "LinkFailure.h"
#include "LinkStatus.h"
#include "Recheck.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class GzpLink;

namespace monitor_common {

class CPolledIPC;
class LinkWatch;

// Keeps a polling worker on the unit its window shows. The channel tells it
// the outcome of every exchange, whichever thread made it (Exchanged, under
// the channel's lock); the worker waits in Hold before each of its requests
// and hears of the status's changes in Heard after each.
//
// A port that lost its device, as a USB adapter does when it is unplugged,
// fails every request at once, so instead of asking, the worker waits here
// while the port is reopened by the path its COM setting names, looked up
// again at each try, so an adapter plugged back under the same name is
// found again; tries are reopenMs apart and the stop is taken in between.
//
// A reopened port may lead to any unit, and so may a line that lost a
// reply: the cable may have moved from one unit to another, the adapter
// left in the PC, however quickly. So after any exchange that went
// unanswered (LinkWatch::Interrupted), whoever made it, the worker's check
// tells who answers, and the worker goes on only once it is the unit the
// window shows. The check is a quick one while the line is live (a reply
// lost now and then on a noisy line costs a few requests), the whole one
// after a silence or a reopened port. Another unit, or none, is asked again
// every recheckMs, in case the first one comes back; nothing else is asked
// of it.
//
// From the unanswered exchange on until the check finds the unit shown
// again, the channel's gate is shut: it is shut under the channel's lock,
// before any other exchange can start, so no window command reaches the
// port meanwhile. Shut for a lost reply on a live line, the commands given
// before keep their passes and wait for the check; a silence, a lost line
// or another unit spends them (UnitGate). The gate changes before the
// window is told the status.
class LineKeeper : public ExchangeWatch {
public:
    static constexpr int kReopenMs = 1000;
    static constexpr int kRecheckMs = 2000;

    // Who answers on the port, asked with identifying requests only, as
    // thoroughly as depth says.
    using Check = std::function<Recheck(Recheck::Depth)>;

    LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, Check check, int reopenMs = kReopenMs,
               int recheckMs = kRecheckMs);
    LineKeeper(const LineKeeper&) = delete;
    LineKeeper& operator=(const LineKeeper&) = delete;

    // Called on the worker thread with each change of the watch's status,
    // in order.
    void OnChange(std::function<void(const LinkStatus&)> changed) { changed_ = std::move(changed); }

    // Whether the channel tells this keeper of its exchanges: from the
    // worker's release on, so the start-up's exchanges before it count for
    // nothing here.
    void Watch(bool on);
    // Any thread, under the channel's lock: how an exchange ended.
    void Exchanged(LinkFailure outcome) override;

    // Worker, after each request: the changes of the status since told.
    void Heard();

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
    // Under lock_: the gate as the watch's status and interruption say, and
    // the status kept for the worker to tell when it changed.
    void Report(bool changed);
    // Runs change (a call on the watch) and reports its outcome.
    template <typename Change>
    void Update(Change change)
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            Report(change());
        }
        Heard();
    }
    LinkStatus::State State() const;

    GzpLink& link_;
    CPolledIPC& ipc_;
    LinkWatch& watch_;
    Check check_;
    int reopenMs_;
    int recheckMs_;
    std::function<void(const LinkStatus&)> changed_;
    std::atomic<int> tries_{0};
    mutable std::mutex lock_; // the watch, the gate's changes and untold
    std::vector<LinkStatus> untold_;
    std::atomic<bool> anyUntold_{false}; // set under lock_: untold_ holds a status
};

} // namespace monitor_common
