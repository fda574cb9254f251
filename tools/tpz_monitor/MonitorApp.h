#pragma once

#include "DialogApp.h"

#include <cstdint>
#include <iosfwd>

namespace tpz_monitor {

class TpzMonitorDlg;

// The application object of TpzMonitor: "SERVICE" at the end of the command
// line (any case) offers the CPLD service panel; the EPO command's guard
// comes from the user's settings ("TpzMonitor.EpoGuard").
class MonitorApp : public DialogApp {
public:
    // The EPO guard of settings. A value that is no 16-bit number would
    // never trigger anything: it is reported on errors (naming the setting
    // and its file) and the default is used.
    static uint16_t EpoGuard(const SettingsStore& settings, std::ostream& errors);

    MonitorApp() : DialogApp("TpzMonitor") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    TpzMonitorDlg* window_ = nullptr;
};

} // namespace tpz_monitor
