#include "ConnectDlg.h"

#include "BusyCursor.h"
#include "ComPortChoice.h"
#include "GzpLink.h"
#include "Prompt.h"
#include "QvdUser.h"

#include <cstdint>

namespace {

// The note's room (its height and the gap above it) is three lines of
// text: hidden, it moves the controls below it back by whole line heights,
// onto the pixels they would have in a dialog without it.
const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{129,
                                     "Connect to QVDF",
                                     167,
                                     76,
                                     8,
                                     {
                                         {K::GroupBox, kIdStatic, "Select COM Port", 7, 4, 153, 26},
                                         {K::Static, kIdStatic, "COM Port:", 14, 15, 40, 8, kRight},
                                         {K::DropDownList, ConnectDlg::kPortList, "", 58, 13, 94, 100},
                                         {K::Static, ConnectDlg::kRefusedNote, "", 7, 34, 153, 20, kMultiLine,
                                          Anchor::kAll},
                                         {K::DefPushButton, kIdOk, "Connect", 58, 58, 50, 14, 0,
                                          Anchor::kLeft | Anchor::kBottom},
                                     }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(GzpLink& link, wxWindow* parent) : TemplateDialog(parent, ConnectTemplate()), link_(link) {}

bool ConnectDlg::OnInitDialog()
{
    Item(kPortList)->Enable();
    ComPortChoice::Offer(*this, kPortList, kRefusedNote);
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
    int port = ComPortChoice::Chosen(*this, kPortList);
    if (port == 0)
        return;
    port_ = port;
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
