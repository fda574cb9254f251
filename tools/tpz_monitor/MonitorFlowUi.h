#pragma once

#include "TpzMonitorUi.h"
#include "WxFlowUi.h"

namespace tpz_monitor {

class TpzMonitorDlg;

// TpzMonitor's seam on the desktop: the flows' boxes and busy cursor
// through WxFlowUi, the status line, the connect dialog, and the main
// window's controls that the flows fill.
class MonitorFlowUi : public WxFlowUi, public TpzMonitorUi {
public:
    explicit MonitorFlowUi(TpzMonitorDlg& dialog);

    bool ChooseConnection(const std::function<bool(int port)>& connect) override;
    void Redraw() override;
    void ShowAlarmCaptions(const std::array<std::string, 5>& captions) override;
    void EventLogCleared() override;
    void ShowCpldOutputs(uint16_t word) override;

private:
    TpzMonitorDlg& dialog_;
};

} // namespace tpz_monitor
