/*
 * Runs the port choice. Initialisation fills the port list and the refused-ports note and puts the
 * focus on Connect. Connect reads the chosen port, repaints, and passes the port to the connect
 * callback. The dialog ends with OK only when that callback returns true.
 */
#include "ConnectDlg.h"

#include "ComPortChoice.h"

#include <utility>

namespace tpz_monitor {

namespace {

const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        132,
        "Connect to TPZ",
        164,
        97,
        8,
        {
            {K::GroupBox, kIdStatic, "Select TPZ Port", 7, 7, 150, 34},
            {K::Static, kIdStatic, "COM Port:", 14, 21, 40, 8, kRight},
            {K::DropDownList, ConnectDlg::kPortList, "", 58, 19, 90, 100},
            {K::Static, ConnectDlg::kRefusedNote, "", 7, 45, 150, 26, kMultiLine, Anchor::kAll},
            {K::DefPushButton, kIdOk, "Connect", 57, 76, 50, 14, 0, Anchor::kLeft | Anchor::kBottom},
        }};
    return tmpl;
}

} // namespace

ConnectDlg::ConnectDlg(wxWindow* parent, std::function<bool(int port)> connect)
    : TemplateDialog(parent, ConnectTemplate()), connect_(std::move(connect))
{
}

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
    const int port = ComPortChoice::Chosen(*this, kPortList);
    // A port of 0 is never passed to connect, and the dialog stays as it is.
    if (port == 0)
        return;
    // The dialog is fully drawn before connect runs, because connect blocks while it works.
    Refresh();
    Update();
    if (!connect_(port)) {
        // After a failure the focus goes back to the list, so the user can pick another port.
        GotoItem(kPortList);
        return;
    }
    EndDialog(wxID_OK);
}

} // namespace tpz_monitor
