#pragma once

class GzpLink;

namespace tpz_common {
struct TargetInfo;
}

namespace tpz_monitor {

class TpzMonitorUi;

// TpzMonitor's way to a unit: the connect dialog until a port is open (or
// the user leaves), the identity check, after which a refused unit's port
// is closed and the connect dialog comes back; then the ping, the port
// settings and the configuration, whose failure ends the program; the
// customer alarm captions and the firmware status line. GUI thread only.
class MonitorStartup {
public:
    enum class Result {
        kAttached, // the unit is attached: the worker may be released
        kLeave,    // the program ends (the port may still be open)
    };

    MonitorStartup(GzpLink& link, tpz_common::TargetInfo& info, TpzMonitorUi& ui);

    Result Run();

private:
    GzpLink& link_;
    tpz_common::TargetInfo& info_;
    TpzMonitorUi& ui_;
};

} // namespace tpz_monitor
