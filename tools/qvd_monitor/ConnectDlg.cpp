#include "ConnectDlg.h"

#include "BusyCursor.h"
#include "ComPortProbe.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "Prompt.h"
#include "QvdUser.h"

#include <cstdint>
#include <wx/choice.h>

namespace {

const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{129,
                                     "Connect to QVDF",
                                     167,
                                     52,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Select COM Port", 7, 4, 153, 26},
                                         {K::Static, kIdStatic, "COM Port:", 14, 15, 40, 8, kRight},
                                         {K::DropDownList, ConnectDlg::kPortList, "", 58, 13, 94, 100},
                                         {K::DefPushButton, kIdOk, "Connect", 58, 34, 50, 14},
                                     }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(GzpLink& link, wxWindow* parent) : TemplateDialog(parent, ConnectTemplate()), link_(link) {}

bool ConnectDlg::OnInitDialog()
{
    auto* list = ItemAs<wxChoice>(kPortList);
    list->Clear();
    list->Enable();
    for (const auto& probe : ComPortProbe::ProbeAll()) {
        if (!probe.available)
            continue;
        int index = list->Append(FormatStr("COM%d", probe.port));
        if (index >= 0)
            list->SetClientData(unsigned(index), reinterpret_cast<void*>(static_cast<intptr_t>(probe.port)));
    }
    if (list->GetCount() > 0)
        list->SetSelection(0);
    UpdateData(false);
    GotoItem(kIdOk);
    return false;
}

void ConnectDlg::OnConnect()
{
    if (!UpdateData(true))
        return;
    Refresh();
    Update();
    auto* list = ItemAs<wxChoice>(kPortList);
    int selection = list->GetSelection();
    if (selection == wxNOT_FOUND) {
        Prompt::Message("You must select a COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        return;
    }
    port_ = static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(unsigned(selection))));
    if (!link_.Open(port_, kBaudRate)) {
        Prompt::Message("Could not open the specified COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        GotoItem(kPortList);
        return;
    }
    bool answered = false;
    {
        BusyCursor busy;
        QvdUser unit(link_, 0);
        for (int i = 0; i < kRunStateTries && !answered; ++i) {
            uint16_t state = 0;
            uint32_t value = 0;
            answered = unit.GetRunState(state, value);
        }
    }
    if (!answered) {
        Prompt::Message("Could not communicate to QVDF on selected COM port.\n\n"
                        "Verify that QVDF is powered and cable is properly connected.",
                        Prompt::Buttons::Ok, Prompt::Icon::Error);
        GotoItem(kPortList);
        link_.Close();
        return;
    }
    EndDialog(wxID_OK);
}
