#pragma once

#include "LinkFailure.h"
#include "UnitGate.h"

#include <cstdint>

class GzpLink;

namespace tpz_monitor {

// The monitor's commands to the unit (unit address 0), run on the GUI thread
// while the worker polls on the same link. Each carries the pass of the
// attach it was given on (UnitGate), so it reaches only the unit the window
// showed then. Each returns its success and leaves the reason of a failure
// in why (may be null): the reason of its last request, None after a
// success. The slow ones raise the calling thread's reply time-out for their
// requests and reset it to the link's reply wait (250 ms) afterwards,
// whatever the outcome; the worker's requests keep the reply wait.

// The raised reply waits, in milliseconds; the defaults are the unit's.
struct CommandTimeouts {
    int resetEnergyMs = 3000;
    int clearLogMs = 3000;
    int resetAlarmsMs = 1000;
};

// Requests of the command that may be tried again; the first confirmation
// ends them.
constexpr int kClearLogTries = 3;

// The unit clock := time (seconds since 1970 UTC; its low 32 bits are sent).
bool SetUnitClock(GzpLink& link, const CommandPass& pass, int64_t time, LinkFailure* why = nullptr);
// Reset of the energy counter, with 3000 ms to answer.
bool ResetUnitEnergy(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts = {},
                     LinkFailure* why = nullptr);
// Clears event log 0: up to kClearLogTries tries, with 3000 ms to answer each. On success
// the window empties its event list.
bool ClearUnitEventLog(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts = {},
                       LinkFailure* why = nullptr);
// Clears the latched alarms, with 1000 ms to answer.
bool ResetUnitAlarms(GzpLink& link, const CommandPass& pass, const CommandTimeouts& timeouts = {},
                     LinkFailure* why = nullptr);
// The emergency power-off: CPLD register 1 := guard, the value the unit
// takes for it (EpoGuard.h); once.
bool TriggerUnitEpo(GzpLink& link, const CommandPass& pass, uint16_t guard, LinkFailure* why = nullptr);

// The questions asked first (Yes/No, No as the default: nothing is sent
// unless Yes) and the failure messages.
extern const char kAskResetEnergy[];
extern const char kAskClearEventLog[];
extern const char kAskResetAlarms[];
extern const char kAskExit[];
extern const char kMsgSetClockFailed[];
extern const char kMsgResetEnergyFailed[];
extern const char kMsgClearEventLogFailed[];
extern const char kMsgResetAlarmsFailed[];
extern const char kMsgTriggerEpoFailed[];

} // namespace tpz_monitor
