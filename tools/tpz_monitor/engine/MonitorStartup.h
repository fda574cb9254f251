#pragma once

#include "StartupOutcome.h"

namespace program_common {
struct TargetInfo;
}

namespace tpz_monitor {

class TpzMonitorEngine;
class TpzMonitorUi;

// TpzMonitor's way to a unit: the connect dialog, which opens the chosen
// port on the engine's channel and pings the unit, until a unit answers (or
// the user leaves); the identity check, after which a refused unit's port
// is closed and the connect dialog comes back; then the ping, the port
// settings and the configuration, whose failure ends the program; the
// customer alarm captions and the firmware status line. The attach steps
// write into info (the program's TargetInfo); once the unit is attached the
// engine keeps a copy of it and the configuration, for its worker to know
// the unit again, and releases the worker. GUI thread only.
class MonitorStartup {
public:
    // kLeave: the program ends (the port may still be open); kReleased:
    // the unit is attached and the worker polls. Never kRefused: a refused
    // unit brings the connect dialog back.
    using Outcome = monitor_common::StartupOutcome;

    MonitorStartup(TpzMonitorEngine& engine, program_common::TargetInfo& info, TpzMonitorUi& ui);

    Outcome Run();

private:
    TpzMonitorEngine& engine_;
    program_common::TargetInfo& info_;
    TpzMonitorUi& ui_;
};

} // namespace tpz_monitor
