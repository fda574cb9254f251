/*
 * Adapts the engine's QvdMonitorUi calls onto the monitor window. Each method reaches into the
 * MonitorDlg it was built with and sets that window's controls, title or timers. WxFlowUi supplies
 * the shared message boxes, and its status text is routed to the firmware control.
 */
#include "MonitorFlowUi.h"

#include "MonitorDlg.h"
#include "MonitorIds.h"
#include "Prompt.h"
#include "QvdMonitorForms.h"
#include "UnitText.h"

#include <wx/checkbox.h>

namespace qvd_monitor {

using namespace MonitorIds;

// Status text given to WxFlowUi lands in the firmware control, so that line doubles as the status
// line.
MonitorFlowUi::MonitorFlowUi(MonitorDlg& window)
    : WxFlowUi([&window](const std::string& text) { window.SetItemText(kFirmware, text); }), window_(window)
{
}

bool MonitorFlowUi::ChooseConnection(const std::function<bool(int port)>& connect)
{
    window_common::ConnectDlg dialog(&window_, ConnectDlgForm(), connect);
    // True only when the dialog closes with OK; the dialog itself tries the chosen port through
    // connect.
    return Prompt::RunModal(dialog) == wxID_OK;
}

void MonitorFlowUi::Redraw()
{
    window_.Refresh();
    // Refresh only marks the window for repainting; Update paints it now, before the caller goes
    // on.
    window_.Update();
}

void MonitorFlowUi::ShowAutoZero(bool on)
{
    window_.autoZero_ = on;
    window_.ItemAs<wxCheckBox>(kAutoZero)->SetValue(on);
    window_.EnableItem(kAutoZero, true);
}

void MonitorFlowUi::ConfigurationLoaded(const std::string& unitName)
{
    window_.SetItemText(kUnitName, " " + unitName);
    // The icon timer starts only once a configuration is loaded, and then fires every 200 ms.
    window_.SetTimer(kIconTimer, kIconTimerMs);
}

void MonitorFlowUi::SetTitle(const std::string& title) { window_.SetTitle(UnitText::ToWx(title)); }

void MonitorFlowUi::EnableSetClock() { window_.EnableItem(kSetClock, true); }

std::optional<std::string> MonitorFlowUi::ChooseSaveFile(const SaveFileChoice& choice)
{
    Prompt::FileRequest request;
    request.save = true;
    request.caption = "Save As";
    request.wildcard = choice.filter;
    request.defaultName = choice.defaultName;
    request.defaultExtension = choice.defaultExtension;
    std::string path;
    // A false from Prompt::File, when no file was chosen, becomes nullopt.
    if (!Prompt::File(request, path))
        return std::nullopt;
    return path;
}

} // namespace qvd_monitor
