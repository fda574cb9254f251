#pragma once

#include "UnitCommands.h"

#include <cstdint>

namespace tpz_monitor {

class TpzMonitorEngine;
class TpzMonitorUi;

// The monitor window's unit commands and its exit as the user meets them:
// the question before a command that loses data (No the default; nothing is
// sent on No), the busy state while the unit works, and what the user is
// told when it fails: the command's own text, then why on a line of its own.
// While the worker has not found the unit the window shows on the port
// (another unit answers there, or the port is not back yet), nothing is
// asked and nothing is sent: the command's failure is told at once with that
// reason. GUI thread, while the worker polls on the same channel.
class CommandFlows {
public:
    CommandFlows(TpzMonitorEngine& engine, TpzMonitorUi& ui, const CommandTimeouts& timeouts = {})
        : engine_(engine), ui_(ui), timeouts_(timeouts)
    {
    }

    // The unit clock := seconds since 1970 UTC.
    void SetClock(int64_t seconds);
    void ResetEnergy();
    // On success the window empties its event list.
    void ClearEventLog();
    void ResetAlarms();
    // Writes the output word with bit set or cleared; the window's boxes then
    // show the word the unit holds, which a failed write leaves as it was.
    void SetCpldOutput(int bit, bool on);
    // Asks first (Yes the default); on Yes stops the worker and closes the
    // port and returns true: the window then ends.
    bool Exit();

private:
    bool Ask(const char* question);
    void TellFailure(const char* text, LinkFailure why);
    // True after telling text with the reason no command may be sent now.
    bool Barred(const char* text);

    TpzMonitorEngine& engine_;
    TpzMonitorUi& ui_;
    CommandTimeouts timeouts_;
};

} // namespace tpz_monitor
