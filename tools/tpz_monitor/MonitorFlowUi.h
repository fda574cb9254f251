#pragma once

#include "TpzMonitorUi.h"
#include "WxFlowUi.h"

class GzpLink;
class TpzMonitorDlg;

// TpzMonitor's start-up seam on the desktop: the flows' boxes through
// WxFlowUi, the status line, the connect dialog and the main window's
// captions.
class MonitorFlowUi : public WxFlowUi, public TpzMonitorUi {
public:
    MonitorFlowUi(TpzMonitorDlg& dialog, GzpLink& link);

    bool ChooseConnection() override;
    void Redraw() override;
    void KeepConfiguration(const TpzUnitConfig& config) override;
    void ShowAlarmCaptions(const std::array<std::string, 5>& captions) override;

private:
    TpzMonitorDlg& dialog_;
    GzpLink& link_;
};
