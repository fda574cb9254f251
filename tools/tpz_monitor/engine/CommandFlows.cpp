/*
 * Every unit command goes through Run, which hands monitor_common::RunCommand the engine core, the
 * UI, a failure text, an optional question and a lambda. RunCommand calls the lambda with a pass
 * and a failure slot, and the lambda sends the request over the core's link. A null question sends
 * the command without asking. Only ClearEventLog and SetCpldOutput do anything after the run, and
 * Exit asks its question itself before stopping the core.
 */
#include "CommandFlows.h"

#include "CpldOutputs.h"
#include "RunCommand.h"
#include "TpzMonitorEngine.h"
#include "TpzMonitorUi.h"

namespace tpz_monitor {

template <typename Command>
bool CommandFlows::Run(const char* failureText, const char* question, Command command)
{
    return monitor_common::RunCommand(engine_.Core(), ui_, failureText, FlowUi::Icon::None, question, command);
}

void CommandFlows::SetClock(int64_t seconds)
{
    // The clock is set without asking first, and without the CommandTimeouts the other unit
    // commands pass on.
    Run(kMsgSetClockFailed, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return SetUnitClock(engine_.Core().Link(), pass, seconds, &why);
    });
}

void CommandFlows::ResetEnergy()
{
    Run(kMsgResetEnergyFailed, kAskResetEnergy, [&](const CommandPass& pass, LinkFailure& why) {
        return ResetUnitEnergy(engine_.Core().Link(), pass, timeouts_, &why);
    });
}

void CommandFlows::ClearEventLog()
{
    // The window empties its event list only when Run reports success; a refused question or a
    // failed command leaves the list as it is.
    if (Run(kMsgClearEventLogFailed, kAskClearEventLog, [&](const CommandPass& pass, LinkFailure& why) {
            return ClearUnitEventLog(engine_.Core().Link(), pass, timeouts_, &why);
        }))
        ui_.EventLogCleared();
}

void CommandFlows::ResetAlarms()
{
    Run(kMsgResetAlarmsFailed, kAskResetAlarms, [&](const CommandPass& pass, LinkFailure& why) {
        return ResetUnitAlarms(engine_.Core().Link(), pass, timeouts_, &why);
    });
}

void CommandFlows::SetCpldOutput(int bit, bool on)
{
    Run(kMsgCpldWriteFailed, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return engine_.Cpld().SetBit(engine_.Core().Link(), pass, bit, on, &why);
    });
    // The boxes show the word the unit holds, also after a failed write.
    ui_.ShowCpldOutputs(engine_.Cpld().Word());
}

void CommandFlows::TriggerEpo(uint16_t guard)
{
    Run(kMsgTriggerEpoFailed, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return TriggerUnitEpo(engine_.Core().Link(), pass, guard, &why);
    });
}

bool CommandFlows::Exit()
{
    if (!ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
        return false;
    // The core is stopped only after a Yes, and Exit returns true only on this path.
    engine_.Core().Exit();
    return true;
}

} // namespace tpz_monitor
