// The deferred start-up of the main window: the start-up road runs in the
// engine; the window releases the worker or leaves as it ends.
#include "TpzMonitorDlg.h"

#include "MonitorFlowUi.h"
#include "MonitorIds.h"
#include "MonitorStartup.h"
#include "TargetInfo.h"

namespace tpz_monitor {

using namespace MonitorIds;

void TpzMonitorDlg::ConnectToUnit()
{
    if (MonitorStartup(engine_, program_common::TargetInfo::Current(), *ui_).Run() == MonitorStartup::Result::kLeave) {
        Leave();
        return;
    }
    engine_.Release();
}

void TpzMonitorDlg::ShowAlarmCaptions(const std::array<std::string, 5>& captions)
{
    for (size_t i = 0; i < captions.size(); ++i)
        SetItemTextIfChanged(kCustomerAlarmBoxIds[i], captions[i]);
}

void TpzMonitorDlg::Leave()
{
    ShutDown();
    TemplateDialog::OnCancel();
}

} // namespace tpz_monitor
