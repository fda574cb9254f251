/*
 * Adapts TpzMonitorDlg to the flows' interface. WxFlowUi's status text goes into the window's
 * status line, and each other call is passed to the matching window method or to a fresh connect
 * dialog.
 */
#include "MonitorFlowUi.h"

#include "MonitorIds.h"
#include "Prompt.h"
#include "TpzMonitorDlg.h"
#include "TpzMonitorForms.h"

namespace tpz_monitor {

MonitorFlowUi::MonitorFlowUi(TpzMonitorDlg& dialog)
    : WxFlowUi([&dialog](const std::string& text) { dialog.SetItemText(MonitorIds::kStatusLine, text); }),
      dialog_(dialog)
{
}

bool MonitorFlowUi::ChooseConnection(const std::function<bool(int port)>& connect)
{
    // A new dialog each time, so the port list is probed afresh.
    window_common::ConnectDlg ports(&dialog_, ConnectDlgForm(), connect);
    // Any result other than OK, such as Cancel, counts as no connection.
    return Prompt::RunModal(ports) == wxID_OK;
}

void MonitorFlowUi::Redraw()
{
    // Refresh marks the window for repainting and Update repaints it at once, before any blocking
    // work that follows.
    dialog_.Refresh();
    dialog_.Update();
}

void MonitorFlowUi::ShowAlarmCaptions(const std::array<std::string, 5>& captions)
{
    dialog_.ShowAlarmCaptions(captions);
}

void MonitorFlowUi::EventLogCleared() { dialog_.DeleteAllEventRows(); }

void MonitorFlowUi::ShowCpldOutputs(uint16_t word) { dialog_.ShowCpldOutputs(word); }

} // namespace tpz_monitor
