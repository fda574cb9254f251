// What the user does to the unit and to the window: the unit commands and
// leaving the program through the engine's flows, the CPLD service panel.
#include "TpzMonitorDlg.h"

#include "CommandFlows.h"
#include "MonitorIds.h"
#include "TpzMonitorDlgTemplate.h"

#include <ctime>
#include <wx/checkbox.h>

namespace tpz_monitor {

using namespace MonitorIds;

void TpzMonitorDlg::OnSetTime() { commands_->SetClock(int64_t(std::time(nullptr))); }

void TpzMonitorDlg::OnResetKwh() { commands_->ResetEnergy(); }

void TpzMonitorDlg::OnClearLog() { commands_->ClearEventLog(); }

void TpzMonitorDlg::OnResetAlarms() { commands_->ResetAlarms(); }

void TpzMonitorDlg::OnCancel()
{
    if (commands_->Exit())
        TemplateDialog::OnCancel();
}

void TpzMonitorDlg::OnCpldOutput(int bit)
{
    commands_->SetCpldOutput(bit, ItemAs<wxCheckBox>(kCpldWriteBoxIds[size_t(bit)])->GetValue());
}

void TpzMonitorDlg::OnTriggerEpo() { commands_->TriggerEpo(epoGuard_); }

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

} // namespace tpz_monitor
