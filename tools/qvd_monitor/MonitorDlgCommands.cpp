// The monitor window's commands: the unit commands, the configuration
// views and the event-log window.
#include "MonitorDlg.h"

#include "BreakerConfigDlg.h"
#include "BusyCursor.h"
#include "EventLogDlg.h"
#include "MonitorCommands.h"
#include "MonitorIds.h"
#include "Prompt.h"
#include "SubfeedConfigDlg.h"

#include <ctime>
#include <wx/checkbox.h>

using namespace MonitorIds;

void MonitorDlg::OnResetAllKwh()
{
    if (Prompt::Message("Are you sure you want to reset all kWH metering for this panel?", Prompt::Buttons::YesNo,
                        Prompt::Icon::None, Prompt::DefaultButton::Second)
        != Prompt::Answer::Yes)
        return;
    bool reset;
    {
        BusyCursor busy;
        reset = MonitorCommands(link_).ResetPanelEnergy(panel_);
    }
    if (!reset)
        Prompt::Message("Failed to reset metering on this panel");
}

void MonitorDlg::OnAlarmsClearAll()
{
    bool cleared;
    {
        BusyCursor busy;
        cleared = MonitorCommands(link_).ClearAlarms(panel_);
    }
    if (!cleared)
        Prompt::Message("Failed to clear alarms on this panel", Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnSetClock()
{
    bool set;
    {
        BusyCursor busy;
        set = MonitorCommands(link_).SetClock(int64_t(std::time(nullptr)));
    }
    if (!set)
        Prompt::Message("Failed to set the unit clock", Prompt::Buttons::Ok, Prompt::Icon::Error);
}

void MonitorDlg::OnAutoZero()
{
    auto* box = ItemAs<wxCheckBox>(kAutoZero);
    const bool wanted = box->GetValue();
    bool set;
    {
        BusyCursor busy;
        set = MonitorCommands(link_).SetAutoZero(wanted);
    }
    if (set) {
        autoZero_ = wanted;
        return;
    }
    Prompt::Message("Could not update AutoZero control", Prompt::Buttons::Ok, Prompt::Icon::Error);
    box->SetValue(autoZero_);
}

void MonitorDlg::OnRightClickBreaker(int row)
{
    if (row < 0 || row >= BreakerCount())
        return;
    BreakerConfigDlg view(panel_, row, engine_->Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnRightClickSubfeed(int row)
{
    if (row < 0 || row >= SubfeedCount())
        return;
    SubfeedConfigDlg view(panel_, row, engine_->Config(), nullptr);
    Prompt::RunModal(view);
}

void MonitorDlg::OnEvents()
{
    if (eventLog_)
        Prompt::RunModal(*eventLog_);
}
