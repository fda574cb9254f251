#pragma once

#include "GzpLink.h"
#include "LinkFailure.h"
#include "UnitRequest.h"

namespace monitor_common {

// Whether the channel's gate held an exchange back: nothing of it went out.
inline bool HeldBack(LinkFailure why)
{
    return why == LinkFailure::OtherUnit || why == LinkFailure::NotIdentified || why == LinkFailure::AttachChanged;
}

// The request unit made last never reached the unit: the line went, or the
// gate held it back. The worker then asks it again once the line is back.
inline bool NotAsked(const GzpLink& link, const UnitRequest& unit)
{
    return link.Port().LineLost() || unit.LastFailure() == LinkFailure::LineLost || HeldBack(unit.LastFailure());
}

// A window command's outcome (done), with the reason of unit's last request
// copied to why (may be null).
inline bool WithReason(bool done, const UnitRequest& unit, LinkFailure* why)
{
    if (why)
        *why = unit.LastFailure();
    return done;
}

// A window command of up to tries requests (attempt, on unit) until one
// succeeds; why (may be null) says why the last one failed, None after a
// success. Once the gate holds a try back it would hold back the rest too.
// A try that goes unanswered shuts the gate, so the tries after it are held
// back: the unit that answers next may be another one. When an earlier try
// did go out, that one may have reached the unit, and Interrupted is the
// reason told: the gate's own says nothing was sent.
template <typename Attempt>
bool CommandTries(const UnitRequest& unit, int tries, LinkFailure* why, Attempt attempt)
{
    LinkFailure failure = LinkFailure::None;
    bool done = false;
    for (int i = 0; i < tries && !done; ++i) {
        done = attempt();
        failure = done ? LinkFailure::None : unit.LastFailure();
        if (HeldBack(failure)) {
            if (i > 0)
                failure = LinkFailure::Interrupted;
            break;
        }
    }
    if (why)
        *why = failure;
    return done;
}

} // namespace monitor_common
