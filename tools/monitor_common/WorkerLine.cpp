/*
 * Joins the stop flag, the watch and the keeper for the polling worker. watch_ is declared before
 * keeper_, so the keeper is handed an already built watch.
 */
#include "WorkerLine.h"

#include "PolledWorker.h"

#include <utility>

namespace monitor_common {

WorkerLine::WorkerLine(GzpLink& link, CPolledIPC& ipc, const Options& options, LineKeeper::Check check, Told told)
    : ipc_(ipc), heard_(options.heard), watch_(options.clocks),
      keeper_(link, ipc, watch_, std::move(check), options.reopenMs, options.recheckMs)
{
    keeper_.OnChange(std::move(told));
}

// Short-circuit: once a stop is requested, the keeper is never asked to hold.
bool WorkerLine::MayAsk() { return !PolledWorker::IsStopRequested(ipc_) && keeper_.Hold(); }

void WorkerLine::Heard()
{
    // The test hook runs before the keeper reports, so a test can pause between an exchange and
    // its report.
    if (heard_)
        heard_();
    keeper_.Heard();
}

} // namespace monitor_common
