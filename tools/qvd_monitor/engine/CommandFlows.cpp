#include "CommandFlows.h"

#include "LinkFailure.h"
#include "QvdMonitorEngine.h"
#include "QvdMonitorUi.h"
#include "WithReason.h"

namespace qvd_monitor {

using Icon = FlowUi::Icon;

template <typename Command>
bool CommandFlows::Run(const char* failureText, Icon icon, const char* question, Command command)
{
    // Taken before any question, as nothing would be sent.
    std::optional<CommandPass> pass;
    const LinkFailure shut = engine_.TakePass(pass);
    if (shut != LinkFailure::None) {
        ui_.Message(WithReason(failureText, LinkFailureReason(shut)), icon);
        return false;
    }
    if (question && !ui_.AskYesNo(question, Icon::None, true))
        return false;
    LinkFailure why = LinkFailure::None;
    bool done;
    {
        FlowUi::Wait wait(ui_);
        done = command(*pass, why);
    }
    if (!done)
        ui_.Message(WithReason(failureText, LinkFailureReason(why)), icon);
    return done;
}

void CommandFlows::ResetPanelEnergy(int panel)
{
    Run(kMsgResetEnergyFailed, Icon::None, kAskResetEnergy, [&](const CommandPass& pass, LinkFailure& why) {
        return ResetUnitEnergy(engine_.Link(), pass, panel, timeouts_, &why);
    });
}

void CommandFlows::ClearAlarms(int panel)
{
    Run(kMsgClearAlarmsFailed, Icon::Error, nullptr,
        [&](const CommandPass& pass, LinkFailure& why) { return ClearUnitAlarms(engine_.Link(), pass, panel, &why); });
}

void CommandFlows::SetClock(int64_t seconds)
{
    Run(kMsgSetClockFailed, Icon::Error, nullptr,
        [&](const CommandPass& pass, LinkFailure& why) { return SetUnitClock(engine_.Link(), pass, seconds, &why); });
}

bool CommandFlows::SetAutoZero(bool wanted)
{
    return Run(kMsgAutoZeroFailed, Icon::Error, nullptr, [&](const CommandPass& pass, LinkFailure& why) {
        return SetUnitAutoZero(engine_.Link(), pass, wanted, &why);
    });
}

void CommandFlows::ClearEventLog(int log)
{
    Run(kMsgClearEventLogFailed, Icon::Error, kAskClearEventLog,
        [&](const CommandPass& pass, LinkFailure& why) { return ClearUnitEventLog(engine_.Link(), pass, log, &why); });
}

bool CommandFlows::Exit(bool polling)
{
    if (polling && !ui_.AskYesNo(kAskExit, Icon::None, false))
        return false;
    engine_.Exit();
    return true;
}

} // namespace qvd_monitor
