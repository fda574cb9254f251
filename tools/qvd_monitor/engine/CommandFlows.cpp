#include "CommandFlows.h"

#include "FlowUi.h"
#include "LinkFailure.h"
#include "QvdMonitorEngine.h"
#include "WithReason.h"

namespace qvd_monitor {

namespace {

using Icon = FlowUi::Icon;

// True after telling the user failureText with the reason a command may not
// be sent now; asked before any question, as nothing would be sent.
bool Barred(FlowUi& ui, const QvdMonitorEngine& engine, const char* failureText, Icon icon)
{
    const LinkFailure barred = engine.CommandsBarred();
    if (barred == LinkFailure::None)
        return false;
    ui.Message(WithReason(failureText, LinkFailureReason(barred)), icon);
    return true;
}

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
        ui.Message(WithReason(failureText, LinkFailureReason(commands.LastFailure())), icon);
    return done;
}

constexpr char kResetEnergyFailed[] = "Failed to reset metering on this panel";
constexpr char kClearAlarmsFailed[] = "Failed to clear alarms on this panel";
constexpr char kSetClockFailed[] = "Failed to set the unit clock";
constexpr char kAutoZeroFailed[] = "Could not update AutoZero control";
constexpr char kClearLogFailed[] = "Could not clear the Event Log";

} // namespace

CommandFlows::CommandFlows(QvdMonitorEngine& engine, FlowUi& ui, int resetEnergyTimeoutMs)
    : engine_(engine), commands_(engine.Channel(), resetEnergyTimeoutMs), ui_(ui)
{
}

void CommandFlows::ResetPanelEnergy(int panel)
{
    if (Barred(ui_, engine_, kResetEnergyFailed, Icon::None)
        || !ui_.AskYesNo("Are you sure you want to reset all kWH metering for this panel?", Icon::None, true))
        return;
    Run(ui_, commands_, kResetEnergyFailed, Icon::None,
        [panel](MonitorCommands& c) { return c.ResetPanelEnergy(panel); });
}

void CommandFlows::ClearAlarms(int panel)
{
    if (Barred(ui_, engine_, kClearAlarmsFailed, Icon::Error))
        return;
    Run(ui_, commands_, kClearAlarmsFailed, Icon::Error, [panel](MonitorCommands& c) { return c.ClearAlarms(panel); });
}

void CommandFlows::SetClock(int64_t seconds)
{
    if (Barred(ui_, engine_, kSetClockFailed, Icon::Error))
        return;
    Run(ui_, commands_, kSetClockFailed, Icon::Error, [seconds](MonitorCommands& c) { return c.SetClock(seconds); });
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    if (Barred(ui_, engine_, kAutoZeroFailed, Icon::Error))
        return false;
    return Run(ui_, commands_, kAutoZeroFailed, Icon::Error,
               [wanted](MonitorCommands& c) { return c.SetAutoZero(wanted); });
}

void CommandFlows::ClearEventLog(int log)
{
    if (Barred(ui_, engine_, kClearLogFailed, Icon::Error)
        || !ui_.AskYesNo("Are you sure you want to clear the Event Log?", Icon::None, true))
        return;
    Run(ui_, commands_, kClearLogFailed, Icon::Error, [log](MonitorCommands& c) { return c.ClearEventLog(log); });
}

} // namespace qvd_monitor
