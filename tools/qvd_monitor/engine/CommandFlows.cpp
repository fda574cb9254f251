#include "CommandFlows.h"

#include "FlowUi.h"
#include "LinkFailure.h"
#include "QvdMonitorEngine.h"
#include "WithReason.h"

namespace qvd_monitor {

namespace {

using Icon = FlowUi::Icon;

// The pass for a command given now, on the unit the window shows; false
// after telling the user failureText with the reason no command may go to
// the port now. Taken before any question, as nothing would be sent.
bool Given(FlowUi& ui, const QvdMonitorEngine& engine, const char* failureText, Icon icon, GatePass& pass)
{
    const LinkFailure shut = engine.TakePass(pass);
    if (shut == LinkFailure::None)
        return true;
    ui.Message(WithReason(failureText, LinkFailureReason(shut)), icon);
    return false;
}

// One command under the busy state; a failure is told with the command's
// reason once the busy state has ended, so no box comes up under it.
template <typename Command>
bool Run(FlowUi& ui, MonitorCommands& commands, const GatePass& pass, const char* failureText, Icon icon,
         Command command)
{
    bool done;
    {
        FlowUi::Wait wait(ui);
        done = command(commands, pass);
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
    GatePass pass;
    if (!Given(ui_, engine_, kResetEnergyFailed, Icon::None, pass)
        || !ui_.AskYesNo("Are you sure you want to reset all kWH metering for this panel?", Icon::None, true))
        return;
    Run(ui_, commands_, pass, kResetEnergyFailed, Icon::None,
        [panel](MonitorCommands& c, const GatePass& p) { return c.ResetPanelEnergy(p, panel); });
}

void CommandFlows::ClearAlarms(int panel)
{
    GatePass pass;
    if (!Given(ui_, engine_, kClearAlarmsFailed, Icon::Error, pass))
        return;
    Run(ui_, commands_, pass, kClearAlarmsFailed, Icon::Error,
        [panel](MonitorCommands& c, const GatePass& p) { return c.ClearAlarms(p, panel); });
}

void CommandFlows::SetClock(int64_t seconds)
{
    GatePass pass;
    if (!Given(ui_, engine_, kSetClockFailed, Icon::Error, pass))
        return;
    Run(ui_, commands_, pass, kSetClockFailed, Icon::Error,
        [seconds](MonitorCommands& c, const GatePass& p) { return c.SetClock(p, seconds); });
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    GatePass pass;
    if (!Given(ui_, engine_, kAutoZeroFailed, Icon::Error, pass))
        return false;
    return Run(ui_, commands_, pass, kAutoZeroFailed, Icon::Error,
               [wanted](MonitorCommands& c, const GatePass& p) { return c.SetAutoZero(p, wanted); });
}

void CommandFlows::ClearEventLog(int log)
{
    GatePass pass;
    if (!Given(ui_, engine_, kClearLogFailed, Icon::Error, pass)
        || !ui_.AskYesNo("Are you sure you want to clear the Event Log?", Icon::None, true))
        return;
    Run(ui_, commands_, pass, kClearLogFailed, Icon::Error,
        [log](MonitorCommands& c, const GatePass& p) { return c.ClearEventLog(p, log); });
}

} // namespace qvd_monitor
