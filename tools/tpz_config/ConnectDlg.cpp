/*
 * Builds the "Connect to KTPZ" dialog from a template built once on first use. When the dialog
 * opens, it fills the port list and the refusal note. On Connect it keeps the chosen port and ends
 * with OK.
 */
#include "ConnectDlg.h"

#include "ComPortChoice.h"

namespace tpz_config {

namespace {

const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        132,
        "Connect to KTPZ",
        164,
        97,
        8,
        {
            {K::GroupBox, kIdStatic, "Select KTPZ Port", 7, 7, 150, 34},
            {K::Static, kIdStatic, "COM Port:", 14, 21, 40, 8, kRight},
            {K::DropDownList, ConnectDlg::kPortList, "", 58, 19, 90, 100},
            {K::Static, ConnectDlg::kRefusedNote, "", 7, 45, 150, 26, kMultiLine, Anchor::kAll},
            {K::DefPushButton, kIdOk, "Connect", 57, 76, 50, 14, 0, Anchor::kLeft | Anchor::kBottom},
        }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(wxWindow* parent) : TemplateDialog(parent, ConnectTemplate()) {}

bool ConnectDlg::OnInitDialog()
{
    // Offer fills the list and the note first, so the transfer that follows sends the filled
    // values to the controls.
    ComPortChoice::Offer(*this, kPortList, kRefusedNote);
    UpdateData(false);
    return true;
}

void ConnectDlg::OnConnect()
{
    int port = ComPortChoice::Chosen(*this, kPortList);
    // With no port chosen the dialog stays open, so an OK ending never leaves a port of 0.
    if (port == 0)
        return;
    port_ = port;
    EndDialog(wxID_OK);
}

} // namespace tpz_config
