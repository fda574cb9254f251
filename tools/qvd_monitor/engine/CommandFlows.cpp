#include "CommandFlows.h"

#include "FailureReason.h"
#include "FlowUi.h"
#include "WithReason.h"

namespace {

using Icon = FlowUi::Icon;

// One command under the busy state; a failure is told with the command's
// reason once the busy state has ended, so no box comes up under it.
template <typename Command>
bool Run(FlowUi& ui, MonitorCommands& commands, const char* failureText, Icon icon, Command command)
{
    bool done;
    {
        FlowUi::Wait wait(ui);
        done = command(commands);
    }
    if (!done)
        ui.Message(WithReason(failureText, FailureReason(commands.LastFailure())), icon);
    return done;
}

} // namespace

void CommandFlows::ResetPanelEnergy(int panel)
{
    if (!ui_.AskYesNo("Are you sure you want to reset all kWH metering for this panel?", Icon::None, true))
        return;
    Run(ui_, commands_, "Failed to reset metering on this panel", Icon::None,
        [panel](MonitorCommands& c) { return c.ResetPanelEnergy(panel); });
}

void CommandFlows::ClearAlarms(int panel)
{
    Run(ui_, commands_, "Failed to clear alarms on this panel", Icon::Error,
        [panel](MonitorCommands& c) { return c.ClearAlarms(panel); });
}

void CommandFlows::SetClock(int64_t seconds)
{
    Run(ui_, commands_, "Failed to set the unit clock", Icon::Error,
        [seconds](MonitorCommands& c) { return c.SetClock(seconds); });
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    return Run(ui_, commands_, "Could not update AutoZero control", Icon::Error,
               [wanted](MonitorCommands& c) { return c.SetAutoZero(wanted); });
}

void CommandFlows::ClearEventLog(int log)
{
    if (!ui_.AskYesNo("Are you sure you want to clear the Event Log?", Icon::None, true))
        return;
    Run(ui_, commands_, "Could not clear the Event Log", Icon::Error,
        [log](MonitorCommands& c) { return c.ClearEventLog(log); });
}
