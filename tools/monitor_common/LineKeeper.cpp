#include "LineKeeper.h"

#include "GzpLink.h"
#include "LinkWatch.h"
#include "PolledWorker.h"

namespace monitor_common {

LineKeeper::LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, int reopenMs, int recheckMs)
    : link_(link), ipc_(ipc), watch_(watch), reopenMs_(reopenMs), recheckMs_(recheckMs)
{
}

bool LineKeeper::Hold()
{
    if (!link_.Port().LineLost())
        return true;
    for (;;) {
        if (link_.Port().LineLost()) {
            Report(watch_.LineLost());
            if (!Reopen())
                return false;
        }
        if (!check_) {
            // Nobody tells who is there: silent until the unit answers.
            Report(watch_.LineBack());
            return true;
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
            if (!link_.Port().LineLost())
                Report(watch_.LineBack());
            break;
        case Recheck::Found::kStopped:
            return false;
        }
        // A line that went again is reopened at once; a unit on the port is
        // asked again after a while.
        if (!link_.Port().LineLost() && PolledWorker::Pause(ipc_, recheckMs_))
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
    switch (watch_.Status().state) {
    case LinkStatus::State::Lost:
        barred_ = LinkFailure::LineLost;
        break;
    case LinkStatus::State::OtherUnit:
        barred_ = LinkFailure::OtherUnit;
        break;
    case LinkStatus::State::Live:
    case LinkStatus::State::Silent:
        barred_ = LinkFailure::None;
        break;
    }
    if (changed && changed_)
        changed_();
}

} // namespace monitor_common
