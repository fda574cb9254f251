#include "ConnectPing.h"

#include "FlowUi.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "UnitRequest.h"
#include "WithReason.h"

#include <cstdint>

namespace monitor_common {

namespace {

constexpr uint8_t kAddress = 0;

// The run-state request is the same in both families; the request core is
// used through a family class, so this is the connect ping's own.
class RunStateRequest : public UnitRequest {
public:
    using UnitRequest::UnitRequest;
};

} // namespace

ConnectPing::Result ConnectPing::Run(GzpLink& link, int port, FlowUi& ui) const
{
    if (!link.Open(port, baudRate)) {
        ui.Message(WithReason("Could not open the specified COM port", link.LastOpenReason()), FlowUi::Icon::Error);
        return Result::kNotOpened;
    }
    bool answered = false;
    LinkFailure why = LinkFailure::None;
    {
        FlowUi::Wait wait(ui);
        RunStateRequest unit(link, kAddress);
        for (int i = 0; i < pings && !answered; ++i) {
            uint16_t state = 0;
            uint32_t value = 0;
            answered = unit.GetRunState(state, value);
        }
        why = unit.LastFailure();
    }
    if (!answered) {
        // The text already says the unit did not answer; any other reason
        // (a line gone, a refusal, a garbled reply) goes under it.
        ui.Message(WithReason(NoAnswerText(), why == LinkFailure::Timeout ? "" : LinkFailureReason(why)),
                   FlowUi::Icon::Error);
        link.Close();
        return Result::kNoAnswer;
    }
    if (onAnswer)
        onAnswer();
    return Result::kAnswered;
}

std::string ConnectPing::NoAnswerText() const
{
    return FormatStr("Could not communicate to %s on selected COM port.\n\n"
                     "Verify that %s is powered and cable is properly connected.",
                     unitName, unitName);
}

} // namespace monitor_common
