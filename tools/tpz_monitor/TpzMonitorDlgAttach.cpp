// The deferred start-up of the main window: the start-up road runs in the
// engine; the window releases the worker or leaves as it ends.
#include "TpzMonitorDlg.h"

#include "MonitorFlowUi.h"
#include "MonitorStartup.h"
#include "ReadingsView.h"
#include "TargetInfo.h"

void TpzMonitorDlg::ConnectToUnit()
{
    MonitorFlowUi ui(*this, link_);
    if (MonitorStartup(link_, TargetInfo::Current(), ui).Run() == MonitorStartup::Result::kLeave) {
        Leave();
        return;
    }
    attached_ = true;
    worker_.Release();
}

void TpzMonitorDlg::KeepConfiguration(const TpzUnitConfig& config) { config_ = config; }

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
