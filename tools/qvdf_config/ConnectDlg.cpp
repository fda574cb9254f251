#include "ConnectDlg.h"

#include "ComPortChoice.h"

namespace qvdf_config {

namespace {

// The note's room (its height and the gap above it) is three lines of
// text: hidden, it moves the controls below it back by whole line heights,
// onto the pixels they would have in a dialog without it.
const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        150,
        "Connect...",
        179,
        135,
        8,
        {
            {K::GroupBox, kIdStatic, "Select QVDF Port", 7, 7, 165, 36},
            {K::Static, kIdStatic, "COM Port:", 14, 23, 40, 8, kRight},
            {K::DropDownList, ConnectDlg::kPortList, "", 58, 21, 60, 100},
            {K::DefPushButton, kIdOk, "Connect", 122, 20, 44, 14},
            {K::Static, ConnectDlg::kRefusedNote, "", 7, 47, 165, 20, kMultiLine, Anchor::kAll},
            {K::GroupBox, kIdStatic, "Work Offline", 7, 71, 165, 57, 0, Anchor::kLeft | Anchor::kBottom},
            {K::Static, kIdStatic,
             "If you are not connected to an QVDF unit you can still edit configuration files off-line", 14, 83, 151,
             24, kMultiLine, Anchor::kLeft | Anchor::kBottom},
            {K::PushButton, ConnectDlg::kWorkOffline, "Work Offline", 65, 109, 50, 14, 0,
             Anchor::kLeft | Anchor::kBottom},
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
    ComPortChoice::Offer(*this, kPortList, kRefusedNote);
    UpdateData(false);
    return true;
}

void ConnectDlg::OnConnect()
{
    const int port = ComPortChoice::Chosen(*this, kPortList);
    if (port == 0)
        return;
    port_ = port;
    EndDialog(wxID_OK);
}

void ConnectDlg::OnWorkOffline()
{
    offline_ = true;
    EndDialog(wxID_OK);
}

} // namespace qvdf_config
