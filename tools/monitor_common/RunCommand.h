#pragma once

#include "FlowUi.h"
#include "LinkFailure.h"
#include "MonitorCore.h"
#include "WithReason.h"

#include <optional>

namespace monitor_common {

// One unit command of a monitor window as the user meets it: the pass taken
// as it is given, before any question, as nothing would be sent without it
// (while the worker checks who answers after a lost reply, the command
// waits for the check under the busy state, and goes on once it found the
// unit shown); the question (when not null; No the default, nothing sent on
// No); the requests under the busy state (command(pass, why) returns their
// success); and failureText with the reason after a failure, once the busy
// state has ended, so no box comes up under it. True when the command
// succeeded. GUI thread.
template <typename Command>
bool RunCommand(const MonitorCore& core, FlowUi& ui, const char* failureText, FlowUi::Icon icon, const char* question,
                Command command)
{
    std::optional<CommandPass> pass;
    LinkFailure shut = core.TakePass(pass);
    if (shut == LinkFailure::ReplyLost) {
        FlowUi::Wait wait(ui);
        shut = core.AwaitPass(pass);
    }
    if (shut != LinkFailure::None) {
        ui.Message(WithReason(failureText, LinkFailureReason(shut)), icon);
        return false;
    }
    if (question && !ui.AskYesNo(question, FlowUi::Icon::None, true))
        return false;
    LinkFailure why = LinkFailure::None;
    bool done;
    {
        FlowUi::Wait wait(ui);
        done = command(*pass, why);
    }
    if (!done)
        ui.Message(WithReason(failureText, LinkFailureReason(why)), icon);
    return done;
}

} // namespace monitor_common
