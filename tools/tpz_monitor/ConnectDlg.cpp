#include "ConnectDlg.h"

#include "BusyCursor.h"
#include "ComPortProbe.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "Prompt.h"
#include "TargetInfo.h"
#include "UnitAttach.h"

#include <cstdint>
#include <wx/choice.h>

namespace {

constexpr int kBaudRate = 115200;
// The template's room for the note (with the gap below it) and one line of it.
constexpr int kNoteRoom = 30;
constexpr int kNoteLine = 8;

const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{132,
                                     "Connect to TPZ",
                                     164,
                                     97,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Select TPZ Port", 7, 7, 150, 34},
                                         {K::Static, kIdStatic, "COM Port:", 14, 21, 40, 8, kRight},
                                         {K::DropDownList, ConnectDlg::kPortList, "", 58, 19, 90, 100},
                                         {K::Static, ConnectDlg::kRefusedNote, "", 7, 45, 150, 26, kMultiLine,
                                          Anchor::kAll},
                                         {K::DefPushButton, kIdOk, "Connect", 57, 76, 50, 14, 0,
                                          Anchor::kLeft | Anchor::kBottom},
                                     }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(wxWindow* parent, GzpLink& link) : TemplateDialog(parent, ConnectTemplate()), link_(link) {}

bool ConnectDlg::OnInitDialog()
{
    auto* list = ItemAs<wxChoice>(kPortList);
    list->Clear();
    auto probes = ComPortProbe::ProbeAll();
    for (const auto& probe : probes) {
        if (!probe.available)
            continue;
        int index = list->Append(FormatStr("COM%d", probe.port));
        if (index >= 0)
            list->SetClientData(unsigned(index), reinterpret_cast<void*>(static_cast<intptr_t>(probe.port)));
    }
    if (list->GetCount() > 0)
        list->SetSelection(0);
    // The note's room follows its lines: none without a note, more for a
    // long one (the Connect button moves with the bottom edge).
    int lines = SetItemTextWrapped(kRefusedNote, ComPortProbe::RefusedNote(probes));
    Item(kRefusedNote)->Show(lines > 0);
    const DialogTemplate& tmpl = Template();
    SetClientUnits(tmpl.cx, tmpl.cy - kNoteRoom + (lines > 0 ? lines * kNoteLine + 2 : 0));
    GotoItem(kIdOk);
    UpdateData(false);
    return true;
}

void ConnectDlg::OnConnect()
{
    auto* list = ItemAs<wxChoice>(kPortList);
    int selection = list->GetSelection();
    if (selection == wxNOT_FOUND) {
        Prompt::Message("You must select a COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        return;
    }
    port_ = static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(unsigned(selection))));
    Refresh();
    Update();
    if (!link_.Open(port_, kBaudRate)) {
        Prompt::Message("Could not open the specified COM port", Prompt::Buttons::Ok, Prompt::Icon::Error);
        GotoItem(kPortList);
        return;
    }
    bool answered = false;
    {
        BusyCursor busy;
        answered = PingOnConnect(link_);
    }
    if (!answered) {
        Prompt::Message("Could not communicate to TPZ on selected COM port.\n\n"
                        "Verify that TPZ is powered and cable is properly connected.",
                        Prompt::Buttons::Ok, Prompt::Icon::Error);
        GotoItem(kPortList);
        link_.Close();
        return;
    }
    TargetInfo::Current().connected = true;
    EndDialog(wxID_OK);
}
