#pragma once

#include "MonitorCommands.h"

#include <cstdint>

class FlowUi;
class GzpLink;

// The monitor window's unit commands as the user meets them: the question
// before a command that loses data, the busy state while the unit works,
// and what the user is told when it refuses. GUI thread.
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

private:
    MonitorCommands commands_;
    FlowUi& ui_;
};
