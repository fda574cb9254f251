#include "CommandFlows.h"

#include "CpldOutputs.h"
#include "TpzMonitorEngine.h"
#include "TpzMonitorUi.h"
#include "WithReason.h"

namespace tpz_monitor {

bool CommandFlows::Ask(const char* question) { return ui_.AskYesNo(question, FlowUi::Icon::None, true); }

void CommandFlows::TellFailure(const char* text, LinkFailure why)
{
    ui_.Message(WithReason(text, LinkFailureReason(why)), FlowUi::Icon::None);
}

template <typename Command>
bool CommandFlows::Run(const char* failureText, const char* question, Command command)
{
    std::optional<CommandPass> pass;
    const LinkFailure shut = engine_.TakePass(pass);
    if (shut != LinkFailure::None) {
        TellFailure(failureText, shut);
        return false;
    }
    if (question && !Ask(question))
        return false;
    LinkFailure why = LinkFailure::None;
    bool done;
    {
        FlowUi::Wait wait(ui_);
        done = command(*pass, why);
    }
    if (!done)
        TellFailure(failureText, why);
    return done;
}

void CommandFlows::SetClock(int64_t seconds)
{
    Run(kMsgSetClockFailed, nullptr,
        [&](const CommandPass& pass, LinkFailure& why) { return SetUnitClock(engine_.Link(), pass, seconds, &why); });
}

void CommandFlows::ResetEnergy()
{
    Run(kMsgResetEnergyFailed, kAskResetEnergy, [&](const CommandPass& pass, LinkFailure& why) {
        return ResetUnitEnergy(engine_.Link(), pass, timeouts_, &why);
    });
}

void CommandFlows::ClearEventLog()
{
    if (Run(kMsgClearEventLogFailed, kAskClearEventLog, [&](const CommandPass& pass, LinkFailure& why) {
            return ClearUnitEventLog(engine_.Link(), pass, timeouts_, &why);
        }))
        ui_.EventLogCleared();
}

void CommandFlows::ResetAlarms()
{
    Run(kMsgResetAlarmsFailed, kAskResetAlarms, [&](const CommandPass& pass, LinkFailure& why) {
        return ResetUnitAlarms(engine_.Link(), pass, timeouts_, &why);
    });
}

void CommandFlows::SetCpldOutput(int bit, bool on)
{
    Run(kMsgCpldWriteFailed, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return engine_.Cpld().SetBit(engine_.Link(), pass, bit, on, &why);
    });
    // The boxes show the word the unit holds, also after a failed write.
    ui_.ShowCpldOutputs(engine_.Cpld().Word());
}

void CommandFlows::TriggerEpo(uint16_t guard)
{
    Run(kMsgTriggerEpoFailed, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return TriggerUnitEpo(engine_.Link(), pass, guard, &why);
    });
}

bool CommandFlows::Exit()
{
    if (!ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
        return false;
    engine_.Exit();
    return true;
}

} // namespace tpz_monitor
