/*
 * Serves the flows' requests for a connection choice or a configuration file name through dialogs
 * owned by the main window, with status text going to the callback given to WxFlowUi.
 */
#include "DialogFlowUi.h"

#include "Prompt.h"
#include "QvdfConfigForms.h"

#include <wx/window.h>

#include <utility>

namespace qvdf_config {

DialogFlowUi::DialogFlowUi(wxWindow& owner, std::function<void(const std::string&)> status)
    : WxFlowUi(std::move(status)), owner_(owner)
{
}

QvdfFlowUi::ConnectChoice DialogFlowUi::ChooseConnection()
{
    window_common::ConnectDlg connect(&owner_, ConnectDlgForm());
    ConnectChoice choice;
    // On Cancel or close the choice stays default-constructed.
    if (Prompt::RunModal(connect) != wxID_OK)
        return choice;
    // Nothing of the closed dialog stays on the owner while the unit is
    // attached.
    owner_.Refresh();
    owner_.Update();
    // Offline takes precedence; the port is copied in either case.
    choice.kind = connect.Offline() ? ConnectChoice::Kind::Offline : ConnectChoice::Kind::Port;
    choice.port = connect.GetPort();
    return choice;
}

bool DialogFlowUi::ChooseConfigFile(bool save, std::string& path)
{
    Prompt::FileRequest request;
    request.save = save;
    request.caption = save ? "Save As" : "Open";
    request.wildcard = save ? "QVDF Config File (*.qvd.cfg)|*.qvd.cfg" : "QVDF Config Files (*.qvd.cfg)|*.qvd.cfg";
    request.defaultExtension = "qvd.cfg";
    return Prompt::File(request, path);
}

} // namespace qvdf_config
