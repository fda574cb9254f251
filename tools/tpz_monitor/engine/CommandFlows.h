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
// Each command is given for the unit the window shows as it is pressed, and
// its requests reach no other (the channel's gate): while the worker does
// not know that unit to be on the port (the line lost or silent, another
// unit there), nothing is asked and the failure is told at once with that
// reason; a question answered, or a try made, after the line was
// interrupted sends nothing and tells why. GUI thread, while the worker
// polls on the same channel.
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
    // The emergency power-off, guard the program's setting (EpoGuard.h).
    void TriggerEpo(uint16_t guard);
    // Asks first (Yes the default); on Yes stops the worker and closes the
    // port and returns true: the window then ends.
    bool Exit();

private:
    // One command as monitor_common::RunCommand gives it, every failure
    // told without an icon.
    template <typename Command>
    bool Run(const char* failureText, const char* question, Command command);

    TpzMonitorEngine& engine_;
    TpzMonitorUi& ui_;
    CommandTimeouts timeouts_;
};

} // namespace tpz_monitor
