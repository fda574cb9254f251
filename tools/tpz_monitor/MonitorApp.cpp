/*
 * Builds the main window from the command line and the user's EPO guard setting, then runs it. The
 * window is remembered only while it runs, so a termination signal can shut it down.
 */
#include "MonitorApp.h"

#include "EpoGuard.h"
#include "FormatStr.h"
#include "ServiceSwitch.h"
#include "TpzMonitorDlg.h"

#include <iostream>

namespace tpz_monitor {

uint16_t MonitorApp::EpoGuard(const SettingsStore& settings, std::ostream& errors)
{
    // A missing setting gives the default with no message. A setting that cannot be parsed also
    // gives the default, but only after one line is written to errors.
    if (!settings.Has(kEpoGuardSetting))
        return kDefaultEpoGuard;
    uint16_t guard = 0;
    if (ParseEpoGuard(settings.Get(kEpoGuardSetting), guard))
        return guard;
    errors << "TpzMonitor: the setting " << kEpoGuardSetting << " in " << settings.Path() << " (\""
           << settings.Get(kEpoGuardSetting)
           << "\") is not a number from 0 to 65535 (decimal, or hexadecimal after 0x); "
           << FormatStr("the default 0x%04X is used.", unsigned(kDefaultEpoGuard)) << std::endl;
    return kDefaultEpoGuard;
}

int MonitorApp::RunMainDialog()
{
    TpzMonitorDlg dialog(nullptr, EndsWithServiceWord(CommandLineText()), EpoGuard(Settings(), std::cerr));
    window_ = &dialog;
    RunMainWindow(dialog);
    // This is cleared before dialog is destroyed at the end of the scope, so a later signal finds
    // no window.
    window_ = nullptr;
    return 0;
}

void MonitorApp::OnTerminationSignal()
{
    if (window_)
        window_->ShutDown();
}

} // namespace tpz_monitor
