#include "LineKeeper.h"

#include "GzpLink.h"
#include "LinkWatch.h"
#include "PolledWorker.h"

#include <utility>

namespace monitor_common {

LineKeeper::LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, Check check, int reopenMs, int recheckMs)
    : link_(link), ipc_(ipc), watch_(watch), check_(std::move(check)), reopenMs_(reopenMs), recheckMs_(recheckMs)
{
}

void LineKeeper::Watch(bool on) { link_.Watch(on ? this : nullptr); }

void LineKeeper::Exchanged(LinkFailure outcome)
{
    std::lock_guard<std::mutex> guard(lock_);
    const bool changed = outcome == LinkFailure::LineLost ? watch_.LineLost() : watch_.Asked(outcome);
    // An answer that changes nothing leaves the gate as it is; a request
    // unanswered may have interrupted the line.
    if (changed || !ReplyCame(outcome))
        Report(changed);
}

void LineKeeper::Heard()
{
    // Nearly always nothing changed: no lock taken then.
    if (!anyUntold_.load())
        return;
    std::vector<LinkStatus> told;
    {
        std::lock_guard<std::mutex> guard(lock_);
        told.swap(untold_);
        anyUntold_ = false;
    }
    if (changed_)
        for (const LinkStatus& status : told)
            changed_(status);
}

LinkStatus::State LineKeeper::State() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return watch_.Status().state;
}

bool LineKeeper::Hold()
{
    Heard();
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (watch_.Status().state == LinkStatus::State::Live && !watch_.Interrupted() && !link_.Port().LineLost())
            return true;
        Report(false);
    }
    for (;;) {
        if (link_.Port().LineLost()) {
            Update([&] { return watch_.LineLost(); });
            if (!Reopen())
                return false;
        }
        // A live line that lost a reply is asked the quick check; a silent or
        // reopened one, or another unit, the whole one.
        const Recheck found = check_(State() == LinkStatus::State::Live ? Recheck::Depth::kQuick
                                                                        : Recheck::Depth::kWhole);
        switch (found.found) {
        case Recheck::Found::kShownUnit:
            Update([&] { return watch_.ShownUnitBack(); });
            return true;
        case Recheck::Found::kOtherUnit:
            Update([&] { return watch_.OtherUnit(found.family); });
            break;
        case Recheck::Found::kNoAnswer:
            // The check's own unanswered requests tell the silence once it
            // lasted; another unit that went quiet is a silence at once.
            if (!link_.Port().LineLost())
                Update([&] { return watch_.LineBack(); });
            break;
        case Recheck::Found::kStopped:
            return false;
        }
        // A line that went again is reopened at once, and so is a quiet unit
        // asked again until its silence is told; another unit, or one told
        // silent, is asked again after a while.
        const bool askAgainNow = link_.Port().LineLost() || State() == LinkStatus::State::Live;
        if (!askAgainNow && PolledWorker::Pause(ipc_, recheckMs_))
            return false;
    }
}

bool LineKeeper::Reopen()
{
    // The device has just gone: the first try waits too.
    for (;;) {
        if (PolledWorker::Pause(ipc_, reopenMs_))
            return false;
        ++tries_;
        if (link_.Reopen())
            return true;
    }
}

void LineKeeper::Report(bool changed)
{
    UnitGate& gate = link_.Gate();
    switch (watch_.Status().state) {
    case LinkStatus::State::Live:
        if (watch_.Interrupted())
            gate.Close(LinkFailure::ReplyLost);
        else
            gate.Open();
        break;
    case LinkStatus::State::Silent:
        gate.Close(LinkFailure::NotIdentified);
        break;
    case LinkStatus::State::Lost:
        gate.Close(LinkFailure::LineLost);
        break;
    case LinkStatus::State::OtherUnit:
        gate.Close(LinkFailure::OtherUnit);
        break;
    }
    if (changed) {
        untold_.push_back(watch_.Status());
        anyUntold_ = true;
    }
}

} // namespace monitor_common
