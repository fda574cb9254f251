#include "ConnectDlg.h"

#include "ComPortProbe.h"
#include "FormatStr.h"
#include "Prompt.h"

#include <cstdint>
#include <wx/choice.h>

namespace {

const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        150,
        "Connect...",
        179,
        111,
        8,
        {
            {K::GroupBox, kIdStatic, "Select QVDF Port", 7, 7, 165, 36},
            {K::Static, kIdStatic, "COM Port:", 14, 23, 40, 8, kRight},
            {K::DropDownList, ConnectDlg::kPortList, "", 58, 21, 60, 100},
            {K::DefPushButton, kIdOk, "Connect", 122, 20, 44, 14},
            {K::GroupBox, kIdStatic, "Work Offline", 7, 47, 165, 57},
            {K::Static, kIdStatic,
             "If you are not connected to an QVDF unit you can still edit configuration files off-line", 14, 59, 151,
             24, kMultiLine},
            {K::PushButton, ConnectDlg::kWorkOffline, "Work Offline", 65, 85, 50, 14},
        }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(wxWindow* parent) : TemplateDialog(parent, ConnectTemplate())
{
    OnClicked(kWorkOffline, [this] { OnWorkOffline(); });
}

bool ConnectDlg::OnInitDialog()
{
    auto* list = ItemAs<wxChoice>(kPortList);
    list->Clear();
    for (const auto& probe : ComPortProbe::ProbeAll()) {
        if (!probe.available)
            continue;
        const int index = list->Append(FormatStr("COM%d", probe.port));
        if (index >= 0)
            list->SetClientData(unsigned(index), reinterpret_cast<void*>(static_cast<intptr_t>(probe.port)));
    }
    if (list->GetCount() > 0)
        list->SetSelection(0);
    UpdateData(false);
    return true;
}

void ConnectDlg::OnConnect()
{
    auto* list = ItemAs<wxChoice>(kPortList);
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND) {
        Prompt::Message("You must select a COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        return;
    }
    port_ = static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(unsigned(selection))));
    EndDialog(wxID_OK);
}

void ConnectDlg::OnWorkOffline()
{
    offline_ = true;
    EndDialog(wxID_OK);
}
