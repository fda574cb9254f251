#pragma once

#include "LinkFailure.h"
#include "UnitGate.h"

#include <cstdint>

class GzpLink;

namespace qvd_monitor {

// The monitor's commands to the unit (unit address 0), run on the GUI thread
// between the worker's exchanges on the same link (the link's lock is fair,
// so a command waits at most for the exchange that is running). Each carries
// the pass of the attach it was given on (UnitGate): it reaches only the
// unit the window showed then. Once the line was interrupted (a reply lost,
// the command's own or the worker's, a silence or a lost line) it fails
// with the gate's reason and sends nothing more. Each returns whether the
// unit confirmed and leaves the reason of a failure in why (may be null):
// the link's when no reply came (LineLost while the adapter is away),
// Refused when the unit said no, the gate's when it held the command back,
// but Interrupted when it held back a later try of one that had gone out;
// None after a success. The slow one raises the calling thread's reply
// time-out for its request and resets it to the link's reply wait (250 ms)
// afterwards, whatever the outcome; the worker's requests keep the reply
// wait.

// The raised reply waits, in milliseconds; the default is the unit's.
struct CommandTimeouts {
    int resetEnergyMs = 3000;
};

constexpr int kAutoZeroTries = 3;
constexpr int kClearLogTries = 3;

// Resets the panel's energy counters, with 3000 ms to answer.
bool ResetUnitEnergy(GzpLink& link, const CommandPass& pass, int panel, const CommandTimeouts& timeouts = {},
                     LinkFailure* why = nullptr);
bool ClearUnitAlarms(GzpLink& link, const CommandPass& pass, int panel, LinkFailure* why = nullptr);
// The unit clock := seconds since 1970 UTC (its low 32 bits are sent).
bool SetUnitClock(GzpLink& link, const CommandPass& pass, int64_t seconds, LinkFailure* why = nullptr);
// Up to kAutoZeroTries requests; the first confirmation ends them.
bool SetUnitAutoZero(GzpLink& link, const CommandPass& pass, bool on, LinkFailure* why = nullptr);
// Up to kClearLogTries requests; the first confirmation ends them.
bool ClearUnitEventLog(GzpLink& link, const CommandPass& pass, int log, LinkFailure* why = nullptr);

// The questions asked first (Yes/No, No as the default: nothing is sent
// unless Yes) and the failure messages.
extern const char kAskResetEnergy[];
extern const char kAskClearEventLog[];
extern const char kAskExit[];
extern const char kMsgResetEnergyFailed[];
extern const char kMsgClearAlarmsFailed[];
extern const char kMsgSetClockFailed[];
extern const char kMsgAutoZeroFailed[];
extern const char kMsgClearEventLogFailed[];

} // namespace qvd_monitor
