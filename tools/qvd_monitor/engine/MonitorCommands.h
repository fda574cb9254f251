#pragma once

#include "LinkFailure.h"
#include "UnitGate.h"

#include <cstdint>

class GzpLink;

namespace qvd_monitor {

// The unit commands of the monitor window, each on a request object of its
// own on the shared channel. They run on the GUI thread between the
// worker's exchanges (the channel's lock is fair, so a command waits at
// most for the exchange that is running) and return whether the unit
// confirmed; after a failure LastFailure says why, so the window can tell
// the user the reason with the failure. Each carries the pass of the attach
// it was given on (UnitGate): it reaches only the unit the window showed
// then, and fails with the gate's reason, sending nothing, once the line was
// interrupted.
class MonitorCommands {
public:
    static constexpr int kResetEnergyTimeoutMs = 3000;
    static constexpr int kAutoZeroTries = 3;
    static constexpr int kClearLogTries = 3;

    // resetEnergyTimeoutMs: the reply wait of the energy reset.
    explicit MonitorCommands(GzpLink& link, int resetEnergyTimeoutMs = kResetEnergyTimeoutMs)
        : link_(link), resetEnergyTimeoutMs_(resetEnergyTimeoutMs)
    {
    }

    // Resets the panel's energy counters with a 3000 ms reply time-out,
    // leaving the channel's time-out at its reply wait (250 ms) whatever the
    // outcome.
    bool ResetPanelEnergy(const GatePass& pass, int panel);
    bool ClearAlarms(const GatePass& pass, int panel);
    // Sets the unit clock to seconds since 1970 UTC (its low 32 bits).
    bool SetClock(const GatePass& pass, int64_t seconds);
    // Up to kAutoZeroTries requests; the first confirmation ends them.
    bool SetAutoZero(const GatePass& pass, bool on);
    // Up to kClearLogTries requests; the first confirmation ends them.
    bool ClearEventLog(const GatePass& pass, int log);

    // Why the last command failed, from its last request: the channel's
    // reason when no reply came (LineLost while the adapter is away),
    // Refused when the unit said no, the gate's when it held the command
    // back, but AttachChanged when it held back a later try of one that had
    // gone out. None after a success.
    LinkFailure LastFailure() const { return failure_; }

private:
    GzpLink& link_;
    int resetEnergyTimeoutMs_;
    LinkFailure failure_ = LinkFailure::None;
};

} // namespace qvd_monitor
