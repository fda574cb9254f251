#include "MonitorApp.h"

#include "ServiceSwitch.h"
#include "TpzMonitorDlg.h"

namespace tpz_monitor {

int MonitorApp::RunMainDialog()
{
    TpzMonitorDlg dialog(nullptr, EndsWithServiceWord(CommandLineText()));
    window_ = &dialog;
    RunMainWindow(dialog);
    window_ = nullptr;
    return 0;
}

void MonitorApp::OnTerminationSignal()
{
    if (window_)
        window_->ShutDown();
}

} // namespace tpz_monitor
