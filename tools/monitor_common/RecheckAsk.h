#pragma once

#include "LinkFailure.h"
#include "PolledWorker.h"
#include "UnitRequest.h"

namespace monitor_common {

// How one request of the check of who answers on the port ended.
enum class RecheckAsked {
    kAnswered, // it succeeded
    kRefused,  // the unit replied, but never with success
    kNoAnswer, // nothing came back (or the line went again)
    kStopped,  // the stop command came first (answered)
};

// Up to three tries of request (a call on unit) back to back, the stop
// checked before each, until one succeeds.
template <typename Request>
RecheckAsked RecheckAsk(UnitRequest& unit, CPolledIPC& ipc, Request request)
{
    constexpr int kTries = 3;
    bool replied = false;
    for (int i = 0; i < kTries; ++i) {
        if (PolledWorker::IsStopRequested(ipc))
            return RecheckAsked::kStopped;
        if (request())
            return RecheckAsked::kAnswered;
        const LinkFailure why = unit.LastFailure();
        // A line gone again is the keeper's to see.
        if (why == LinkFailure::LineLost)
            return RecheckAsked::kNoAnswer;
        replied = replied || ReplyCame(why);
    }
    return replied ? RecheckAsked::kRefused : RecheckAsked::kNoAnswer;
}

} // namespace monitor_common
