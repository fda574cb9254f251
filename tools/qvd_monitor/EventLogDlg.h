#pragma once

#include "CommandFlows.h"
#include "TemplateDialog.h"

namespace qvd_monitor {

class EventLogSet;
class QvdMonitorEngine;
class QvdMonitorUi;

// "Event Log" (template 137): one of the three event-log stores of the
// engine as a table, newest entry first; Clear Log and Dump are the
// engine's flows on the monitor's seam (the shown log cleared on the unit,
// every log written to one CSV file). Built once and shown modally any
// number of times; the shown log is kept between showings. The Service log
// is offered only to the service user.
class EventLogDlg : public TemplateDialog {
public:
    static constexpr int kPanelA = 1051;
    static constexpr int kPanelB = 1052;
    static constexpr int kService = 1053;
    static constexpr int kClearLog = 1054;
    static constexpr int kDump = 1055;
    static constexpr int kList = 1050;
    // Posted with the log number when a store changed.
    static constexpr int kLogUpdatedMessage = 0x8004;

    EventLogDlg(QvdMonitorEngine& engine, QvdMonitorUi& ui, bool serviceUser, wxWindow* parent);

    // Fills the list with log, unless it shows log already and force is false.
    void ShowLog(int log, bool force);
    int ShownLog() const { return shownLog_; }
    void OnClearLog();
    void DumpEventLog();
    // However the window ends, the worker stops telling it about changes.
    void EndDialog(int result) override;

protected:
    bool OnInitDialog() override;
    // Enter (with no push button focused), Escape and the close box end it.
    void OnOK() override { EndDialog(wxID_OK); }
    void OnCancel() override { EndDialog(wxID_CANCEL); }
    void OnAppMessage(const AppMessage& message) override;

private:
    QvdMonitorEngine& engine_;
    QvdMonitorUi& ui_;
    // The window's own commands, told through its ui.
    CommandFlows commands_;
    EventLogSet& logs_;
    bool serviceUser_;
    int shownLog_ = 0;
};

} // namespace qvd_monitor
