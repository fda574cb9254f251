/*
 * Runs the port choice. Connect reads the list, tests the port through tryPort where one was
 * given, and ends the dialog with that port; Work Offline ends it with no port.
 */
#include "ConnectDlg.h"

#include "ComPortChoice.h"

#include <utility>

namespace window_common {

ConnectDlg::ConnectDlg(wxWindow* parent, const ConnectForm& form, TryPort tryPort)
    : TemplateDialog(parent, form.tmpl), ids_(form.ids), tryPort_(std::move(tryPort))
{
    if (ids_.workOffline != 0)
        OnClicked(ids_.workOffline, [this] { OnWorkOffline(); });
}

bool ConnectDlg::OnInitDialog()
{
    ComPortChoice::Offer(*this, ids_.portList, ids_.refusedNote);
    UpdateData(false);
    if (!tryPort_)
        return true;
    GotoItem(kIdOk);
    // Returning false keeps the focus that was just put on Connect, in place of the default focus.
    return false;
}

void ConnectDlg::OnConnect()
{
    if (!UpdateData(true))
        return;
    // Trying the port takes a while: the dialog is drawn whole first.
    if (tryPort_) {
        Refresh();
        Update();
    }
    const int port = ComPortChoice::Chosen(*this, ids_.portList);
    // A chosen value of 0 ends nothing, and the dialog stays open.
    if (port == 0)
        return;
    if (tryPort_ && !tryPort_(port)) {
        GotoItem(ids_.portList);
        return;
    }
    port_ = port;
    EndDialog(wxID_OK);
}

void ConnectDlg::OnWorkOffline()
{
    offline_ = true;
    EndDialog(wxID_OK);
}

} // namespace window_common
