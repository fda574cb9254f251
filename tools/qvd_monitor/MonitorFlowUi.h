#pragma once

#include "QvdMonitorUi.h"
#include "WxFlowUi.h"

class MonitorDlg;

// The engine's seam on the monitor window: the desktop's boxes, busy cursor
// and pauses, the firmware line as the status line, the connect dialog on
// the window's channel, and the window's controls that the start-up road
// fills.
class MonitorFlowUi : public WxFlowUi, public QvdMonitorUi {
public:
    explicit MonitorFlowUi(MonitorDlg& window);

    bool ChooseConnection() override;
    void Repaint() override;
    void ShowAutoZero(bool on) override;
    void ConfigurationLoaded(const std::string& unitName) override;
    void SetTitle(const std::string& title) override;
    void EnableSetClock() override;

private:
    MonitorDlg& window_;
};
