#include "MonitorApp.h"

#include "ServiceSwitch.h"
#include "TpzMonitorDlg.h"

int MonitorApp::RunMainDialog()
{
    serviceMode_ = EndsWithServiceWord(CommandLineText());
    TpzMonitorDlg dialog(nullptr, serviceMode_);
    RunMainWindow(dialog);
    return 0;
}
