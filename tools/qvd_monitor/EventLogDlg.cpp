/*
 * Shows one of the engine's event-log stores in a three-column list. The radio buttons pick the
 * log, and a log-updated message refills it while the window is open. The constructor wires the
 * columns and buttons once. OnInitDialog restores the kept log and marks the window open.
 * EndDialog marks it closed before closing, so updates are acted on only while it shows. Clear Log
 * and Dump go through the engine's command and dump flows.
 */
#include "EventLogDlg.h"

#include "ColumnFit.h"
#include "CommandFlows.h"
#include "DumpFlows.h"
#include "EventFormat.h"
#include "EventLogSet.h"
#include "ListView.h"
#include "QvdMonitorEngine.h"
#include "UnitCell.h"

#include <wx/radiobut.h>

namespace qvd_monitor {

namespace {

const DialogTemplate& EventLogTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    using D = EventLogDlg;
    // On a low screen the list gives up height, down to a few rows.
    constexpr unsigned kTall = Anchor::kLeft | Anchor::kTop | Anchor::kBottom;
    // The least height, in dialog units, the dialog will shrink to.
    constexpr int kLeastCy = 200;
    static const DialogTemplate tmpl{137,
                                     "Event Log",
                                     390,
                                     446,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Event Log", 7, 4, 376, 435, 0, kTall},
                                         {K::RadioButton, D::kPanelA, "Panel A", 16, 18, 50, 10, kGroup},
                                         {K::RadioButton, D::kPanelB, "Panel B", 70, 18, 50, 10},
                                         {K::RadioButton, D::kService, "Service", 124, 18, 50, 10},
                                         {K::PushButton, D::kDump, "Dump", 266, 15, 50, 14},
                                         {K::PushButton, D::kClearLog, "Clear Log", 322, 15, 54, 14},
                                         {K::ListView, D::kList, "", 14, 34, 362, 398, kGridLines, kTall},
                                     },
                                     false,
                                     false,
                                     0,
                                     kLeastCy};
    return tmpl;
}

// Indexed by log number: 0 and 1 are the panels, 2 is Service.
const int kRadios[] = {EventLogDlg::kPanelA, EventLogDlg::kPanelB, EventLogDlg::kService};

} // namespace

EventLogDlg::EventLogDlg(QvdMonitorEngine& engine, QvdMonitorUi& ui, bool serviceUser, wxWindow* parent)
    : TemplateDialog(parent, EventLogTemplate()), engine_(engine), ui_(ui), commands_(engine, ui),
      logs_(engine.EventLogs()), serviceUser_(serviceUser)
{
    // No default button: Enter ends the window unless a push button has the focus.
    SetEnterReachesOk(true);
    ItemAs<ListView>(kList)->SetColumns({{"Index", 60, ListAlign::Left},
                                         {"Timestamp", 125, ListAlign::Left},
                                         {"Event Description", 430, ListAlign::Left}});
    // The widths above were chosen for another font: no column cuts a text
    // of its own.
    FitColumnsToSamples(*ItemAs<ListView>(kList), EventColumnSamples());
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        OnClicked(kRadios[log], [this, log] { ShowLog(log, false); });
    OnClicked(kClearLog, [this] { OnClearLog(); });
    OnClicked(kDump, [this] { DumpEventLog(); });
}

bool EventLogDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // A kept Service selection falls back to Panel A when the user is not the service user.
    if (!serviceUser_ && shownLog_ == 2)
        shownLog_ = 0;
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        ItemAs<wxRadioButton>(kRadios[log])->SetValue(log == shownLog_);
    Item(kService)->Show(serviceUser_);
    EnableItem(kService, serviceUser_);
    ShowLog(shownLog_, true);
    // Marked open only after the first fill, since OnAppMessage ignores updates until then.
    logs_.SetWindowOpen(true);
    return true;
}

void EventLogDlg::ShowLog(int log, bool force)
{
    // Rejects out-of-range logs, and the Service log for other users, so a stray click or message
    // cannot show it.
    if (log < 0 || log >= EventLogSet::kLogs || (log == 2 && !serviceUser_))
        return;
    if (!force && log == shownLog_)
        return;
    shownLog_ = log;
    auto* list = ItemAs<ListView>(kList);
    // Freeze and Thaw bracket the refill, so the list redraws once rather than once per row.
    list->Freeze();
    list->DeleteAllRows();
    EventLogStore& store = logs_.Log(log);
    // The store stays locked for the whole copy, so its list cannot change while it is being
    // walked.
    store.Lock();
    int row = 0;
    for (const auto& event : store.List()) {
        const auto cells = EventRow(event);
        list->InsertRow(row, UnitCell(cells[0]));
        list->SetCell(row, 1, UnitCell(cells[1]));
        list->SetCell(row, 2, UnitCell(cells[2]));
        ++row;
    }
    store.Unlock();
    list->Thaw();
}

// Clears whichever log is shown now, through the command flow.
void EventLogDlg::OnClearLog() { commands_.ClearEventLog(shownLog_); }

void EventLogDlg::DumpEventLog() { DumpFlows(engine_, ui_, serviceUser_).DumpEventLog(); }

void EventLogDlg::OnAppMessage(const AppMessage& message)
{
    // Only an update for the shown log refills the list, and only while the window is open.
    if (message.Message() == kLogUpdatedMessage && message.Param() == shownLog_ && logs_.IsWindowOpen())
        ShowLog(int(message.Param()), true);
}

void EventLogDlg::EndDialog(int result)
{
    // The open flag is cleared before the base class ends the dialog, so no late message refills a
    // closing window.
    logs_.SetWindowOpen(false);
    TemplateDialog::EndDialog(result);
}

} // namespace qvd_monitor
