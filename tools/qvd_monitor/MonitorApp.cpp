#include "MonitorApp.h"

#include "MonitorDlg.h"
#include "TargetInfo.h"

#include <cerrno>
#include <cstdlib>

namespace qvd_monitor {

bool MonitorApp::ServiceUser(const SettingsStore& settings)
{
    if (!settings.Has(kServiceUserSetting))
        return kDefaultServiceUser;
    // A whole number only, as the registry's DWORD: "1x" or "yes" is not one.
    const std::string value = settings.Get(kServiceUserSetting);
    if (value.empty())
        return kDefaultServiceUser;
    char* end = nullptr;
    errno = 0;
    long long number = std::strtoll(value.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return kDefaultServiceUser;
    return number != 0;
}

int MonitorApp::RunMainDialog()
{
    // No unit's schema is known until the start-up reads one.
    program_common::TargetInfo::Reset(program_common::TargetInfo::kNoSchema);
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
