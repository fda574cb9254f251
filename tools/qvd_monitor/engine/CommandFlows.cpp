/*
 * Runs each monitor command through monitor_common::RunCommand, with the engine's core and the
 * window's UI. The failure text, the icon and an optional question are passed along with the
 * command. Each command's lambda calls one unit function on the core's link and reports through
 * the LinkFailure why it failed.
 */
#include "CommandFlows.h"

#include "QvdMonitorEngine.h"
#include "QvdMonitorUi.h"
#include "RunCommand.h"

namespace qvd_monitor {

using Icon = FlowUi::Icon;

template <typename Command>
bool CommandFlows::Run(const char* failureText, Icon icon, const char* question, Command command)
{
    // Returns RunCommand's result; of the commands here, only SetAutoZero passes it on to its
    // caller.
    return monitor_common::RunCommand(engine_.Core(), ui_, failureText, icon, question, command);
}

void CommandFlows::ResetPanelEnergy(int panel)
{
    Run(kMsgResetEnergyFailed, Icon::None, kAskResetEnergy, [&](const CommandPass& pass, LinkFailure& why) {
        // The only command here that is given the timeouts.
        return ResetUnitEnergy(engine_.Core().Link(), pass, panel, timeouts_, &why);
    });
}

void CommandFlows::ClearAlarms(int panel)
{
    // No question, so the command goes to the unit at once.
    Run(kMsgClearAlarmsFailed, Icon::Error, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return ClearUnitAlarms(engine_.Core().Link(), pass, panel, &why);
    });
}

void CommandFlows::SetClock(int64_t seconds)
{
    Run(kMsgSetClockFailed, Icon::Error, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return SetUnitClock(engine_.Core().Link(), pass, seconds, &why);
    });
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    return Run(kMsgAutoZeroFailed, Icon::Error, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return SetUnitAutoZero(engine_.Core().Link(), pass, wanted, &why);
    });
}

void CommandFlows::ClearEventLog(int log)
{
    // Asks kAskClearEventLog first; only the unit's log is cleared here.
    Run(kMsgClearEventLogFailed, Icon::Error, kAskClearEventLog, [&](const CommandPass& pass, LinkFailure& why) {
        return ClearUnitEventLog(engine_.Core().Link(), pass, log, &why);
    });
}

bool CommandFlows::Exit(bool polling)
{
    // When not polling, exit goes ahead without asking; a No returns false and leaves the core
    // running.
    if (polling && !ui_.AskYesNo(kAskExit, Icon::None, false))
        return false;
    engine_.Core().Exit();
    return true;
}

} // namespace qvd_monitor
