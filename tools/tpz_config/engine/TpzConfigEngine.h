#pragma once

#include "ConfigStartup.h"
#include "GzpLink.h"

class FlowUi;
struct TpzUnitConfig;

namespace program_common {
struct TargetInfo;
}

namespace program_common {
}

namespace tpz_config {

class TpzConfigUi;

// What TpzConfig's window owns of the unit: the request channel and the
// flows on it. Start runs the start-up road (ConfigStartup), which opens
// the port; Install and SetClock are UnitOperations on it; Disconnect
// closes it. In demo mode no port is opened and nothing is sent. The window
// only shows what comes back. GUI thread only.
class TpzConfigEngine {
public:
    // info is what the attach fills and the About box reads.
    TpzConfigEngine(program_common::TargetInfo& info, bool demoMode);
    TpzConfigEngine(const TpzConfigEngine&) = delete;
    TpzConfigEngine& operator=(const TpzConfigEngine&) = delete;

    ConfigStartup::Result Start(TpzConfigUi& ui);
    bool Install(const TpzUnitConfig& config, bool fromUnit, FlowUi& ui);
    void SetClock(FlowUi& ui);
    // Closes the port when it is open.
    void Disconnect();

    // The channel, for what watches it from outside (tests shorten its
    // waits and check the port).
    GzpLink& Link() { return link_; }

private:
    program_common::TargetInfo& info_;
    bool demoMode_;
    GzpLink link_;
};

} // namespace tpz_config
