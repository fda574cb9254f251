#include "CommandFlows.h"

#include "CpldOutputs.h"
#include "TpzMonitorEngine.h"
#include "TpzMonitorUi.h"
#include "WithReason.h"

namespace tpz_monitor {

bool CommandFlows::Ask(const char* question) { return ui_.AskYesNo(question, FlowUi::Icon::None, true); }

void CommandFlows::TellFailure(const char* text, LinkFailure why)
{
    ui_.Message(WithReason(text, LinkFailureText(why)), FlowUi::Icon::None);
}

bool CommandFlows::Barred(const char* text)
{
    const LinkFailure barred = engine_.CommandsBarred();
    if (barred == LinkFailure::None)
        return false;
    TellFailure(text, barred);
    return true;
}

void CommandFlows::SetClock(int64_t seconds)
{
    if (Barred(kMsgSetClockFailed))
        return;
    LinkFailure why = LinkFailure::None;
    bool set;
    {
        FlowUi::Wait wait(ui_);
        set = SetUnitClock(engine_.Link(), seconds, &why);
    }
    if (!set)
        TellFailure(kMsgSetClockFailed, why);
}

void CommandFlows::ResetEnergy()
{
    if (Barred(kMsgResetEnergyFailed) || !Ask(kAskResetEnergy))
        return;
    LinkFailure why = LinkFailure::None;
    bool reset;
    {
        FlowUi::Wait wait(ui_);
        reset = ResetUnitEnergy(engine_.Link(), timeouts_, &why);
    }
    if (!reset)
        TellFailure(kMsgResetEnergyFailed, why);
}

void CommandFlows::ClearEventLog()
{
    if (Barred(kMsgClearEventLogFailed) || !Ask(kAskClearEventLog))
        return;
    LinkFailure why = LinkFailure::None;
    bool cleared;
    {
        FlowUi::Wait wait(ui_);
        cleared = ClearUnitEventLog(engine_.Link(), timeouts_, &why);
    }
    if (cleared)
        ui_.EventLogCleared();
    else
        TellFailure(kMsgClearEventLogFailed, why);
}

void CommandFlows::ResetAlarms()
{
    if (Barred(kMsgResetAlarmsFailed) || !Ask(kAskResetAlarms))
        return;
    LinkFailure why = LinkFailure::None;
    bool reset;
    {
        FlowUi::Wait wait(ui_);
        reset = ResetUnitAlarms(engine_.Link(), timeouts_, &why);
    }
    if (!reset)
        TellFailure(kMsgResetAlarmsFailed, why);
}

void CommandFlows::SetCpldOutput(int bit, bool on)
{
    if (Barred(kMsgCpldWriteFailed)) {
        ui_.ShowCpldOutputs(engine_.Cpld().Word());
        return;
    }
    LinkFailure why = LinkFailure::None;
    bool written;
    {
        FlowUi::Wait wait(ui_);
        written = engine_.Cpld().SetBit(engine_.Link(), bit, on, &why);
    }
    ui_.ShowCpldOutputs(engine_.Cpld().Word());
    if (!written)
        TellFailure(kMsgCpldWriteFailed, why);
}

bool CommandFlows::Exit()
{
    if (!ui_.AskYesNo(kAskExit, FlowUi::Icon::None, false))
        return false;
    engine_.Exit();
    return true;
}

} // namespace tpz_monitor
