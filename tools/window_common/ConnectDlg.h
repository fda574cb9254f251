#pragma once

#include "TemplateDialog.h"

#include <functional>

namespace window_common {

// The controls of a connect dialog's template that the dialog works.
struct ConnectIds {
    int portList;        // the drop-down of the ports
    int refusedNote;     // the note below it (a multi-line static)
    int workOffline = 0; // the Work Offline button; 0 where there is none
};

// What a program's connect dialog differs in.
struct ConnectForm {
    DialogTemplate tmpl;
    ConnectIds ids;
};

// A program's connect dialog: lists the COM ports that can be opened now,
// the first one chosen; ports that exist but are refused (no permission, in
// use) are named in the note below the list. Escape and the close box end
// it with Cancel.
//
// Built with tryPort (the monitors), it starts with the focus on Connect and
// hands the chosen port to tryPort, which opens it and asks the unit; it
// ends with OK once tryPort returned true, otherwise (tryPort has said why)
// the focus goes back to the list and the dialog stays. Built without it
// (the configuration tools), it leaves the focus to the window and ends with
// OK on the chosen port, which it does not open. A form with Work Offline
// ends with OK there too, Offline() then true.
class ConnectDlg : public TemplateDialog {
public:
    using TryPort = std::function<bool(int port)>;

    ConnectDlg(wxWindow* parent, const ConnectForm& form, TryPort tryPort = {});

    void OnConnect();
    void OnWorkOffline();
    // The port chosen with Connect; 0 until then.
    int GetPort() const { return port_; }
    bool Offline() const { return offline_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { OnConnect(); }

private:
    ConnectIds ids_;
    TryPort tryPort_;
    int port_ = 0;
    bool offline_ = false;
};

} // namespace window_common
