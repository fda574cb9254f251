#pragma once

#include "TemplateDialog.h"

namespace qvdf_config {

// "Connect..." (template 150): the COM ports that can be opened now, or
// Work Offline on configuration files. Ports that exist but are refused (no
// permission, in use) are named in a note below the port group. Both
// Connect and Work Offline end it with OK; Escape and the close box with
// Cancel. The port is not opened here.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1024;
    static constexpr int kRefusedNote = 1025;
    static constexpr int kWorkOffline = 1056;

    explicit ConnectDlg(wxWindow* parent);

    void OnConnect();
    void OnWorkOffline();
    int GetPort() const { return port_; }
    bool Offline() const { return offline_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    int port_ = 0;
    bool offline_ = false;
};

} // namespace qvdf_config
