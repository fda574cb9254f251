// What the user does to the unit and to the window: the unit commands,
// leaving the program, the CPLD service panel and its output word.
#include "TpzMonitorDlg.h"

#include "BusyCursor.h"
#include "MonitorIds.h"
#include "Prompt.h"
#include "ReadingsView.h"
#include "TpzMonitorDlgTemplate.h"
#include "UnitCommands.h"

#include <ctime>
#include <wx/checkbox.h>

using namespace MonitorIds;

bool TpzMonitorDlg::Ask(const char* question)
{
    return Prompt::Message(question, Prompt::Buttons::YesNo, Prompt::Icon::None, Prompt::DefaultButton::Second)
        == Prompt::Answer::Yes;
}

void TpzMonitorDlg::OnSetTime()
{
    bool set = false;
    {
        BusyCursor busy;
        set = SetUnitClock(link_, int64_t(std::time(nullptr)));
    }
    if (!set)
        Prompt::Message(kMsgSetClockFailed);
}

void TpzMonitorDlg::OnResetKwh()
{
    if (!Ask(kAskResetEnergy))
        return;
    bool reset = false;
    {
        BusyCursor busy;
        reset = ResetUnitEnergy(link_);
    }
    if (!reset)
        Prompt::Message(kMsgResetEnergyFailed);
}

void TpzMonitorDlg::OnClearLog()
{
    if (!Ask(kAskClearEventLog))
        return;
    bool cleared = false;
    {
        BusyCursor busy;
        cleared = ClearUnitEventLog(link_);
    }
    if (cleared)
        DeleteAllEventRows();
    else
        Prompt::Message(kMsgClearEventLogFailed);
}

void TpzMonitorDlg::OnResetAlarms()
{
    if (!Ask(kAskResetAlarms))
        return;
    bool reset = false;
    {
        BusyCursor busy;
        reset = ResetUnitAlarms(link_);
    }
    if (!reset)
        Prompt::Message(kMsgResetAlarmsFailed);
}

void TpzMonitorDlg::OnCancel()
{
    if (Prompt::Message(kAskExit, Prompt::Buttons::YesNo, Prompt::Icon::None, Prompt::DefaultButton::First)
        != Prompt::Answer::Yes)
        return;
    Leave();
}

void TpzMonitorDlg::OnCpldOutput(int bit)
{
    auto* box = ItemAs<wxCheckBox>(kCpldWriteBoxIds[size_t(bit)]);
    bool written = false;
    {
        BusyCursor busy;
        written = cpldOutputs_.SetBit(link_, bit, box->GetValue());
    }
    // The boxes show the word the unit holds, not the click.
    ShowCpldOutputs();
    if (!written)
        Prompt::Message(kMsgCpldWriteFailed);
}

void TpzMonitorDlg::ToggleCpldPanel()
{
    if (!serviceMode_)
        return;
    cpldPanelShown_ = !cpldPanelShown_;
    ShowCpldPanel(cpldPanelShown_);
    detailedView_ = cpldPanelShown_;
    for (int id : kDetailFieldIds)
        Item(id)->Show(detailedView_);
}

void TpzMonitorDlg::ShowCpldPanel(bool show)
{
    Item(kStatusLine)->Hide();
    const DialogTemplate& tmpl = Template();
    if (show)
        SetClientUnits(tmpl.cx, tmpl.cy);
    Item(kCpldReadGroupId)->Show(show);
    for (int id : kCpldReadBoxIds)
        Item(id)->Show(show);
    Item(kCpldWriteGroupId)->Show(show);
    for (int id : kCpldWriteBoxIds)
        Item(id)->Show(show);
    Item(kEpoGroup)->Show(show);
    Item(kTriggerEpo)->Show(show);
    if (!show)
        SetClientUnits(tmpl.cx, tmpl.cy - kCpldStripUnits);
    Item(kStatusLine)->Show();
    // On a screen too low for the whole window it scrolls to the panel asked for.
    if (show)
        ScrollIntoView(kCpldReadGroupId);
    Refresh();
}
