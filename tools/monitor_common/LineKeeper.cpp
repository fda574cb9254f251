#include "LineKeeper.h"

#include "GzpLink.h"
#include "LinkWatch.h"
#include "PolledWorker.h"

LineKeeper::LineKeeper(GzpLink& link, CPolledIPC& ipc, LinkWatch& watch, int reopenMs)
    : link_(link), ipc_(ipc), watch_(watch), reopenMs_(reopenMs)
{
}

bool LineKeeper::Hold()
{
    if (!link_.Port().LineLost())
        return true;
    Report(watch_.LineLost());
    // The device has just gone: the first try waits too.
    for (;;) {
        if (PolledWorker::Pause(ipc_, reopenMs_))
            return false;
        ++tries_;
        if (link_.Reopen())
            break;
    }
    Report(watch_.LineBack());
    return true;
}

void LineKeeper::Report(bool changed)
{
    if (changed && changed_)
        changed_();
}
