#pragma once

#include "DialogApp.h"

namespace qvd_monitor {

class MonitorDlg;

// The application object of QvdMonitor. The service-user view (Auto-Zero,
// the Service event log) is on when the setting kServiceUserSetting holds a
// non-zero whole number; anything else, or no setting, leaves it off.
class MonitorApp : public DialogApp {
public:
    static constexpr const char* kServiceUserSetting = "SOFTWARE\\Tavrel Corporation\\QVD\\MWQ User";

    static bool ServiceUser(const SettingsStore& settings);

    MonitorApp() : DialogApp("QvdMonitor") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    MonitorDlg* window_ = nullptr;
};

} // namespace qvd_monitor
