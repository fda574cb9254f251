#pragma once

#include "TemplateDialog.h"

namespace tpz_config {

// "Connect to KTPZ" (template 132): lists the COM ports that can be opened
// now and returns the one chosen. Ports that exist but are refused (no
// permission, in use) are named in a note below the list. The port is not
// opened here. Escape and the close box end it with Cancel.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1015;
    static constexpr int kRefusedNote = 1016;

    explicit ConnectDlg(wxWindow* parent);

    void OnConnect();
    int GetPort() const { return port_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    int port_ = 0;
};

} // namespace tpz_config
