#include "ConnectDlg.h"

#include "BusyCursor.h"
#include "ComPortChoice.h"
#include "GzpLink.h"
#include "Prompt.h"
#include "TargetInfo.h"
#include "UnitAttach.h"

namespace {

constexpr int kBaudRate = 115200;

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
    ComPortChoice::Offer(*this, kPortList, kRefusedNote);
    GotoItem(kIdOk);
    UpdateData(false);
    // The focus is set: on Connect.
    return false;
}

void ConnectDlg::OnConnect()
{
    int port = ComPortChoice::Chosen(*this, kPortList);
    if (port == 0)
        return;
    port_ = port;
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
