#pragma once

#include <cstdint>

class GzpLink;

// The monitor's commands to the unit (unit address 0), run on the GUI thread
// while the worker polls on the same link. Each returns its success, so the
// window tells a failure with the message beside it. The slow ones raise the
// link's reply time-out for their requests and set it back to 250 ms
// afterwards, whatever the outcome (the worker's requests wait that long
// meanwhile too).

// The unit clock := time (seconds since 1970 UTC; its low 32 bits are sent).
bool SetUnitClock(GzpLink& link, int64_t time);
// Reset of the energy counter, with 3000 ms to answer.
bool ResetUnitEnergy(GzpLink& link);
// Clears event log 0: up to 3 tries, with 3000 ms to answer each. On success
// the window empties its event list.
bool ClearUnitEventLog(GzpLink& link);
// Clears the latched alarms, with 1000 ms to answer.
bool ResetUnitAlarms(GzpLink& link);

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
