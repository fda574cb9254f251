// The deferred start-up of the main window: the start-up road runs in the
// engine and releases the worker; the window leaves when it ends otherwise.
#include "TpzMonitorDlg.h"

#include "MonitorFlowUi.h"
#include "MonitorIds.h"
#include "MonitorStartup.h"
#include "TargetInfo.h"

namespace tpz_monitor {

using namespace MonitorIds;

void TpzMonitorDlg::RunStartup()
{
    if (MonitorStartup(engine_, program_common::TargetInfo::Current(), *ui_).Run()
        != MonitorStartup::Outcome::kReleased)
        Leave();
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
