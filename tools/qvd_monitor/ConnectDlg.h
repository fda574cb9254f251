#pragma once

#include "TemplateDialog.h"

#include <functional>

namespace qvd_monitor {

// "Connect to QVDF" (template 129): lists the COM ports that can be opened
// now; Connect hands the chosen one to connect, which opens it and asks the
// unit, and ends the dialog with OK once it returned true; otherwise the
// dialog stays. Ports that exist but are refused (no permission, in use)
// are named in a note below the list. Escape and the close box end it with
// Cancel.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1042;
    static constexpr int kRefusedNote = 1043;

    ConnectDlg(wxWindow* parent, std::function<bool(int port)> connect);

    void OnConnect();

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    std::function<bool(int port)> connect_;
};

} // namespace qvd_monitor
