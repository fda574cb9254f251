// The monitor window's dumps, through the engine's dump flows: the
// readings and the configuration here, the event logs through the
// event-log window.
#include "MonitorDlg.h"

#include "DumpFlows.h"
#include "EventLogDlg.h"
#include "MonitorFlowUi.h"

namespace qvd_monitor {

void MonitorDlg::OnDumpReadings() { DumpFlows(engine_, *ui_, serviceUser_).DumpReadings(linkStatus_); }

void MonitorDlg::OnDumpEventLog()
{
    if (eventLog_)
        eventLog_->DumpEventLog();
}

void MonitorDlg::OnDumpConfiguration() { DumpFlows(engine_, *ui_, serviceUser_).DumpConfiguration(); }

} // namespace qvd_monitor
