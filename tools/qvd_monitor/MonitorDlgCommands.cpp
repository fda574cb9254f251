// The monitor window's commands: the unit commands through the engine's
// flows, the configuration views and the event-log window.
#include "MonitorDlg.h"

#include "BreakerConfigDlg.h"
#include "CommandFlows.h"
#include "EventLogDlg.h"
#include "MonitorFlowUi.h"
#include "MonitorIds.h"
#include "Prompt.h"
#include "SubfeedConfigDlg.h"

#include <ctime>
#include <wx/checkbox.h>

namespace qvd_monitor {

using namespace MonitorIds;

void MonitorDlg::OnResetAllKwh() { commands_->ResetPanelEnergy(panel_); }

void MonitorDlg::OnAlarmsClearAll() { commands_->ClearAlarms(panel_); }

// std::time gives the host's current time in seconds, widened to int64_t before it goes to the
// command flow.
void MonitorDlg::OnSetClock() { commands_->SetClock(int64_t(std::time(nullptr))); }

void MonitorDlg::OnAutoZero()
{
    // The click has already changed the box, so its value is the state the user wants.
    auto* box = ItemAs<wxCheckBox>(kAutoZero);
    const bool wanted = box->GetValue();
    // If the flow does not accept the change, the box goes back to the last accepted state, so
    // autoZero_ and the box stay in step.
    if (commands_->SetAutoZero(wanted))
        autoZero_ = wanted;
    else
        box->SetValue(autoZero_);
}

void MonitorDlg::OnRightClickBreaker(int row)
{
    // A negative row, or one past the rows the configuration gives this panel, opens nothing.
    if (row < 0 || row >= BreakerCount())
        return;
    BreakerConfigDlg view(panel_, row, engine_.Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnRightClickSubfeed(int row)
{
    if (row < 0 || row >= SubfeedCount())
        return;
    SubfeedConfigDlg view(panel_, row, engine_.Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnEvents()
{
    // eventLog_ is made in the first OnInitDialog; before that the command does nothing.
    if (eventLog_)
        Prompt::RunModal(*eventLog_);
}

} // namespace qvd_monitor
