#pragma once

class GzpLink;

namespace program_common {
struct TargetInfo;
}

namespace program_common {
}

namespace tpz_config {

class TpzConfigUi;

extern const char kAskExit[];

// TpzConfig's deferred start-up. In demo mode the window shows its built-in
// values and no port is opened. Otherwise: the connect dialog until a port
// opens (or the user leaves), the identity check, after which a refused
// unit's port is closed and the start-up ends; then the ping, the port
// settings and the configuration, whose failure closes the port and brings
// the connect dialog back; the unit shown, and the firmware status line.
// GUI thread only.
class ConfigStartup {
public:
    enum class Result {
        kShown,  // the window shows a unit's (or the demo) values
        kNoUnit, // the unit was refused: the window stays without one
        kEnd,    // the program ends
    };

    ConfigStartup(GzpLink& link, program_common::TargetInfo& info, TpzConfigUi& ui, bool demoMode);

    Result Run();

private:
    GzpLink& link_;
    program_common::TargetInfo& info_;
    TpzConfigUi& ui_;
    bool demoMode_;
};

} // namespace tpz_config
