#pragma once

#include "FlowUi.h"
#include "UnitCommands.h"

#include <cstdint>

namespace qvd_monitor {

class QvdMonitorEngine;
class QvdMonitorUi;

// The monitor's unit commands as the user meets them: the question before
// a command that loses data (No the default; nothing is sent on No), the
// busy state while the unit works, and what the user is told when it fails:
// the command's own text, then on a line of its own why (the unit refused,
// did not answer, the line is gone), with the command's icon.
// Each command is given for the unit the window shows as it is pressed, and
// its requests reach no other (the channel's gate): while the worker does
// not know that unit to be on the port (the line lost or silent, another
// unit there), nothing is asked and the failure is told at once with that
// reason; a question answered, or a try made, after the line was
// interrupted sends nothing and tells why. GUI thread, while the worker
// polls on the same channel.
class CommandFlows {
public:
    CommandFlows(QvdMonitorEngine& engine, QvdMonitorUi& ui, const CommandTimeouts& timeouts = {})
        : engine_(engine), ui_(ui), timeouts_(timeouts)
    {
    }

    // Asks first.
    void ResetPanelEnergy(int panel);
    void ClearAlarms(int panel);
    // seconds since 1970 UTC.
    void SetClock(int64_t seconds);
    // True when the unit took the wanted state; false after telling the
    // user, the state being the one set before.
    bool SetAutoZero(bool wanted);
    // The event-log window's Clear Log: asks first. The store is left
    // alone: it empties when the worker reads the unit's "Event Log
    // Formatted" entry.
    void ClearEventLog(int log);
    // While the worker polls, asks first (Yes the default); on Yes, or
    // when nothing polls, stops the worker and closes the port and returns
    // true: the window then ends.
    bool Exit(bool polling);

private:
    // One command as monitor_common::RunCommand gives it.
    template <typename Command>
    bool Run(const char* failureText, FlowUi::Icon icon, const char* question, Command command);

    QvdMonitorEngine& engine_;
    QvdMonitorUi& ui_;
    CommandTimeouts timeouts_;
};

} // namespace qvd_monitor
