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

void LineKeeper::Asked(LinkFailure failure)
{
    const bool changed = watch_.Asked(failure);
    // An answer that changes nothing leaves the gate as it is; a request
    // unanswered may have interrupted the line.
    if (changed || !ReplyCame(failure))
        Report(changed);
}

bool LineKeeper::Hold()
{
    if (!link_.Port().LineLost() && watch_.Status().state == LinkStatus::State::Live && !watch_.Interrupted())
        return true;
    Report(false);
    for (;;) {
        if (link_.Port().LineLost()) {
            Report(watch_.LineLost());
            if (!Reopen())
                return false;
        }
        const Recheck found = check_();
        switch (found.found) {
        case Recheck::Found::kShownUnit:
            Report(watch_.ShownUnitBack());
            return true;
        case Recheck::Found::kOtherUnit:
            Report(watch_.OtherUnit(found.family));
            break;
        case Recheck::Found::kNoAnswer:
            // Nobody answering is the silence going on, told once it lasted.
            if (!link_.Port().LineLost())
                Report(watch_.Status().state == LinkStatus::State::Live ? watch_.Asked(LinkFailure::Timeout)
                                                                         : watch_.LineBack());
            break;
        case Recheck::Found::kStopped:
            return false;
        }
        // A line that went again is reopened at once, and so is a quiet unit
        // asked again until its silence is told; another unit, or one told
        // silent, is asked again after a while.
        const bool askAgainNow = link_.Port().LineLost() || watch_.Status().state == LinkStatus::State::Live;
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
            gate.Close(LinkFailure::NotIdentified);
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
    if (changed && changed_)
        changed_();
}

} // namespace monitor_common
