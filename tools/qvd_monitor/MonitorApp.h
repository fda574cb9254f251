#pragma once

#include "DialogApp.h"
#include "ServiceUserSetting.h"

namespace qvd_monitor {

class MonitorDlg;

// The application object of QvdMonitor. The service-user view (Auto-Zero,
// the Service event log) is on when the setting kServiceUserSetting holds a
// non-zero whole number, off for zero; anything else, or no setting, leaves
// it as kDefaultServiceUser.
class MonitorApp : public DialogApp {
public:
    static bool ServiceUser(const SettingsStore& settings);

    MonitorApp() : DialogApp("QvdMonitor") {}

protected:
    int RunMainDialog() override;
    void OnTerminationSignal() override;

private:
    MonitorDlg* window_ = nullptr;
};

} // namespace qvd_monitor
