#pragma once

#include "TemplateDialog.h"

class GzpLink;

namespace tpz_monitor {

// "Connect to TPZ" (template 132): lists the COM ports that can be opened
// now; Connect opens the chosen one on the caller's link at 115200 baud and
// pings the unit. It ends with OK only when the unit answered (the port
// stays open and TargetInfo notes the connection); otherwise it says why
// and stays. Ports that exist but are refused (no permission, in use) are
// named in a note below the list. Escape and the close box end it with
// Cancel.
class ConnectDlg : public TemplateDialog {
public:
    static constexpr int kPortList = 1000;
    static constexpr int kRefusedNote = 1001;

    ConnectDlg(wxWindow* parent, GzpLink& link);

    void OnConnect();

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    GzpLink& link_;
};

} // namespace tpz_monitor
