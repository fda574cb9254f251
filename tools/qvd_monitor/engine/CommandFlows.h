#pragma once

#include "MonitorCommands.h"

#include <cstdint>

class FlowUi;
class GzpLink;

// The monitor's unit commands as the user meets them: the question before
// a command that loses data, the busy state while the unit works, and what
// the user is told when it fails: the command's own text, then on a line
// of its own why (the unit refused, did not answer, the line is gone).
// GUI thread.
class CommandFlows {
public:
    CommandFlows(GzpLink& link, FlowUi& ui, int resetEnergyTimeoutMs = MonitorCommands::kResetEnergyTimeoutMs)
        : commands_(link, resetEnergyTimeoutMs), ui_(ui)
    {
    }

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
    MonitorCommands commands_;
    FlowUi& ui_;
};
