#pragma once

#include "QvdMonitorUi.h"
#include "WxFlowUi.h"

namespace qvd_monitor {

class MonitorDlg;

// The engine's seam on the monitor window: the desktop's boxes, busy cursor
// and pauses, the firmware line as the status line, the connect dialog, the
// window's controls that the start-up road fills, and the dumps' save
// dialogs (of the monitor or the event-log window, whichever the user is
// in).
class MonitorFlowUi : public WxFlowUi, public QvdMonitorUi {
public:
    explicit MonitorFlowUi(MonitorDlg& window);

    bool ChooseConnection(const std::function<bool(int port)>& connect) override;
    void Redraw() override;
    void ShowAutoZero(bool on) override;
    void ConfigurationLoaded(const std::string& unitName) override;
    void SetTitle(const std::string& title) override;
    void EnableSetClock() override;
    std::optional<std::string> ChooseSaveFile(const SaveFileChoice& choice) override;

private:
    MonitorDlg& window_;
};

} // namespace qvd_monitor
