#pragma once

#include "GzpLink.h"
#include "LinkFailure.h"
#include "LinkWatch.h"
#include "UnitRequest.h"

#include <chrono>

namespace monitor_common {

// How long a command given, or a try due, while the worker checks who
// answers after a lost reply waits for the check's outcome: longer than a
// unit that stopped answering takes to be told silent, so the wait ends with
// the check's outcome, the unit found again or the line told silent.
constexpr std::chrono::milliseconds kCheckWait = LinkWatch::kSilentAfter + std::chrono::milliseconds(1000);

// Whether the channel's gate held an exchange back: nothing of it went out.
inline bool HeldBack(LinkFailure why)
{
    switch (why) {
    case LinkFailure::OtherUnit:
    case LinkFailure::NotIdentified:
    case LinkFailure::ReplyLost:
    case LinkFailure::AttachChanged:
    case LinkFailure::OtherUnitAfterGiven:
        return true;
    default:
        return false;
    }
}

// The request unit made last never reached the unit: the line went, or the
// gate held it back. The worker then asks it again once the line is back.
inline bool NotAsked(const GzpLink& link, const UnitRequest& unit)
{
    return link.Port().LineLost() || unit.LastFailure() == LinkFailure::LineLost || HeldBack(unit.LastFailure());
}

// A window command of up to tries requests (attempt, on unit, which carries
// the command's pass) until one succeeds; why (may be null) says why the
// last one failed, None after a success.
//
// A try the gate holds back only while the worker checks who answers after
// a lost reply waits for the check (kCheckWait at most) and is made then,
// as it went nowhere: a reply lost on a noisy line, the command's own or the
// worker's, costs the command nothing once the unit shown is found again.
// Held back for good (another unit, the line lost or silent), the command
// ends: when an earlier try went out, that one may have reached the unit,
// and Interrupted is the reason told, as the gate's own says nothing was
// sent. A last try that went out unanswered may have reached the unit too:
// Unconfirmed.
template <typename Attempt>
bool CommandTries(const UnitRequest& unit, int tries, LinkFailure* why, Attempt attempt)
{
    LinkFailure failure = LinkFailure::None;
    bool done = false;
    bool wentOut = false;
    for (int i = 0; i < tries && !done; ++i) {
        const auto checkedBy = std::chrono::steady_clock::now() + kCheckWait;
        for (;;) {
            done = attempt();
            failure = done ? LinkFailure::None : unit.LastFailure();
            if (failure != LinkFailure::ReplyLost)
                break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(checkedBy
                                                                                    - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            const LinkFailure checked = unit.Link().Gate().AwaitAdmit(unit.Pass(), left);
            if (checked != LinkFailure::None) {
                failure = checked;
                break;
            }
        }
        if (HeldBack(failure)) {
            if (wentOut)
                failure = LinkFailure::Interrupted;
            break;
        }
        if (failure != LinkFailure::NotOpen && failure != LinkFailure::BadArgument
            && failure != LinkFailure::RequestTooLarge)
            wentOut = true;
    }
    if (!done && wentOut && (failure == LinkFailure::Timeout || failure == LinkFailure::NoMatch))
        failure = LinkFailure::Unconfirmed;
    if (why)
        *why = failure;
    return done;
}

// A window command of one request, as CommandTries makes it.
template <typename Attempt>
bool CommandOnce(const UnitRequest& unit, LinkFailure* why, Attempt attempt)
{
    return CommandTries(unit, 1, why, attempt);
}

} // namespace monitor_common
