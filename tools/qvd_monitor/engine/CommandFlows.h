#pragma once

#include "MonitorCommands.h"

#include <cstdint>

class FlowUi;

namespace qvd_monitor {

class QvdMonitorEngine;

// The monitor's unit commands as the user meets them: the question before
// a command that loses data, the busy state while the unit works, and what
// the user is told when it fails: the command's own text, then on a line
// of its own why (the unit refused, did not answer, the line is gone).
// Each command is given for the unit the window shows as it is pressed, and
// its requests reach no other (the channel's gate): while the worker does
// not know that unit to be on the port (the line lost or silent, another
// unit there), nothing is asked and the failure is told at once with that
// reason; a question answered, or a try made, after the line was
// interrupted sends nothing and tells why. GUI thread.
class CommandFlows {
public:
    CommandFlows(QvdMonitorEngine& engine, FlowUi& ui,
                 int resetEnergyTimeoutMs = MonitorCommands::kResetEnergyTimeoutMs);

    // Asks first, No being the default; nothing is sent on No.
    void ResetPanelEnergy(int panel);
    void ClearAlarms(int panel);
    // seconds since 1970 UTC.
    void SetClock(int64_t seconds);
    // True when the unit took the wanted state; false after telling the
    // user, the state being the one set before.
    bool SetAutoZero(bool wanted);
    // The event-log window's Clear Log: asks first, No being the default.
    // The store is left alone: it empties when the worker reads the unit's
    // "Event Log Formatted" entry.
    void ClearEventLog(int log);

private:
    const QvdMonitorEngine& engine_;
    MonitorCommands commands_;
    FlowUi& ui_;
};

} // namespace qvd_monitor
