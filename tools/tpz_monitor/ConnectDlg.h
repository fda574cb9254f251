#pragma once

#include "TemplateDialog.h"

#include <functional>

namespace tpz_monitor {

// "Connect to TPZ" (template 132): lists the COM ports that can be opened
// now; Connect hands the chosen one to connect, which opens it and pings the
// unit. It ends with OK only when connect returned true; otherwise (connect
// has said why) it stays. Ports that exist but are refused (no permission,
// in use) are named in a note below the list. Escape and the close box end
// it with Cancel.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1000;
    static constexpr int kRefusedNote = 1001;

    ConnectDlg(wxWindow* parent, std::function<bool(int port)> connect);

    void OnConnect();

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    std::function<bool(int port)> connect_;
};

} // namespace tpz_monitor
