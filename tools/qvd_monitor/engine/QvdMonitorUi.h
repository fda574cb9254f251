#pragma once

#include "FlowUi.h"

#include <functional>
#include <optional>
#include <string>

namespace qvd_monitor {

// What QvdMonitor's flows need of its windows beyond the common seam. The
// status line (FlowUi::Status) is the window's firmware line.
class QvdMonitorUi : public virtual FlowUi {
public:
    // A dump's save dialog: the file type in the "Name (*.ext)|*.ext" form,
    // the name offered, and the extension a typed name without one gets.
    // The dialog asks before an existing file is replaced and takes only a
    // folder that exists.
    struct SaveFileChoice {
        std::string filter;
        std::string defaultName;
        std::string defaultExtension;
    };

    // The connect dialog, modal: lists the ports and on Connect calls
    // connect with the chosen one, ending only when it returned true (the
    // port open and the unit answering); false when the user closed it.
    virtual bool ChooseConnection(const std::function<bool(int port)>& connect) = 0;
    // The window redraws itself at once, the connect dialog gone.
    virtual void Redraw() = 0;
    // The service user's auto-zero box shows the unit's state and can be
    // used.
    virtual void ShowAutoZero(bool on) = 0;
    // The configuration is read: the window names the unit and starts
    // refreshing its icons.
    virtual void ConfigurationLoaded(const std::string& unitName) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The unit identified itself: its clock may be set.
    virtual void EnableSetClock() = 0;
    // The save dialog, owned by the window the user is in; the chosen path,
    // or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const SaveFileChoice& choice) = 0;
};

} // namespace qvd_monitor
