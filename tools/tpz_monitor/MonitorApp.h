#pragma once

#include "DialogApp.h"

namespace tpz_monitor {

class TpzMonitorDlg;

// The application object of TpzMonitor: "SERVICE" at the end of the command
// line (any case) offers the CPLD service panel.
class MonitorApp : public DialogApp {
public:
    MonitorApp() : DialogApp("TpzMonitor") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    TpzMonitorDlg* window_ = nullptr;
};

} // namespace tpz_monitor
