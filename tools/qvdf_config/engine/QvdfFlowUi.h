#pragma once

#include "FlowUi.h"

#include <string>

namespace qvdf_config {

// What QVDF-Config's start-up and file flows need from its own windows
// beyond the common seam: the connect dialog and the file dialogs of
// configuration files. Tests answer it from a script.
class QvdfFlowUi : public virtual FlowUi {
public:
    // How the connect dialog ended: a COM port chosen, Work Offline, or
    // cancelled (Escape, the close box).
    struct ConnectChoice {
        enum class Kind { Cancelled, Port, Offline };
        Kind kind = Kind::Cancelled;
        int port = 0; // COMn with Kind::Port
    };

    // Runs the connect dialog; the window beneath it is redrawn once it
    // has ended with a choice.
    virtual ConnectChoice ChooseConnection() = 0;
    // The open (or save) dialog of a configuration file; false when
    // cancelled, else path holds the chosen file.
    virtual bool ChooseConfigFile(bool save, std::string& path) = 0;
};

} // namespace qvdf_config
