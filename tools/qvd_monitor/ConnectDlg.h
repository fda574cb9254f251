#pragma once

#include "TemplateDialog.h"

class GzpLink;

namespace qvd_monitor {

// "Connect to QVDF" (template 129): lists the COM ports that can be opened
// now; Connect opens the chosen one on the channel and ends the dialog once
// the unit has answered. Ports that exist but are refused (no permission,
// in use) are named in a note below the list. Escape and the close box end
// it with Cancel.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1042;
    static constexpr int kRefusedNote = 1043;

    ConnectDlg(GzpLink& link, wxWindow* parent);

    void OnConnect();
    int GetPort() const { return port_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    GzpLink& link_;
    int port_ = 0;
};

} // namespace qvd_monitor
