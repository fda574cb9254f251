#include "ConnectDlg.h"

#include "ComPortChoice.h"

#include <utility>

namespace qvd_monitor {

namespace {

// The note's room (its height and the gap above it) is three lines of
// text: hidden, it moves the controls below it back by whole line heights,
// onto the pixels they would have in a dialog without it.
const DialogTemplate& ConnectTemplate()
{
    using namespace DialogStyle;
    using K = ControlKind;
    static const DialogTemplate tmpl{
        129,
        "Connect to QVDF",
        167,
        76,
        8,
        {
            {K::GroupBox, kIdStatic, "Select COM Port", 7, 4, 153, 26},
            {K::Static, kIdStatic, "COM Port:", 14, 15, 40, 8, kRight},
            {K::DropDownList, ConnectDlg::kPortList, "", 58, 13, 94, 100},
            {K::Static, ConnectDlg::kRefusedNote, "", 7, 34, 153, 20, kMultiLine, Anchor::kAll},
            {K::DefPushButton, kIdOk, "Connect", 58, 58, 50, 14, 0, Anchor::kLeft | Anchor::kBottom},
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
    const int port = ComPortChoice::Chosen(*this, kPortList);
    if (port == 0)
        return;
    if (!connect_(port)) {
        GotoItem(kPortList);
        return;
    }
    EndDialog(wxID_OK);
}

} // namespace qvd_monitor
