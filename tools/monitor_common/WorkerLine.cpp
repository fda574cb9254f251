#include "WorkerLine.h"

#include "PolledWorker.h"
#include "UnitRequest.h"

#include <utility>

namespace monitor_common {

WorkerLine::WorkerLine(GzpLink& link, CPolledIPC& ipc, const Options& options, LineKeeper::Check check, Told told)
    : ipc_(ipc), watch_(options.clocks), keeper_(link, ipc, watch_, std::move(check), options.reopenMs, options.recheckMs)
{
    keeper_.OnChange([this, told = std::move(told)] {
        if (told)
            told(watch_.Status());
    });
}

bool WorkerLine::MayAsk() { return !PolledWorker::IsStopRequested(ipc_) && keeper_.Hold(); }

void WorkerLine::Heard(const UnitRequest& unit) { keeper_.Asked(unit.LastFailure()); }

} // namespace monitor_common
