#include "MonitorApp.h"

#include "MonitorDlg.h"

#include <cerrno>
#include <cstdlib>

namespace qvd_monitor {

bool MonitorApp::ServiceUser(const SettingsStore& settings)
{
    if (!settings.Has(kServiceUserSetting))
        return false;
    // A whole number only, as the registry's DWORD: "1x" or "yes" is not one.
    const std::string value = settings.Get(kServiceUserSetting);
    if (value.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    return number != 0;
}

int MonitorApp::RunMainDialog()
{
    MonitorDlg window(ServiceUser(Settings()));
    window_ = &window;
    RunMainWindow(window);
    window_ = nullptr;
    return 0;
}

void MonitorApp::OnTerminationSignal()
{
    if (window_)
        window_->ShutDown();
}

} // namespace qvd_monitor
