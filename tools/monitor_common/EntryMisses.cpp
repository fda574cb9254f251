/*
 * Decides, for each failed read, whether to ask again, move on to the next cycle or leave the
 * entry out, counting lost and garbled replies for one index at a time.
 */
#include "EntryMisses.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "LinkFailure.h"
#include "UnitRequest.h"

namespace monitor_common {

EntryMisses::Next EntryMisses::Failed(const GzpLink& link, const UnitRequest& unit, uint16_t index)
{
    if (NotAsked(link, unit))
        return Next::kAskAgain;
    const LinkFailure why = unit.LastFailure();
    if (why == LinkFailure::Refused)
        return Next::kLeftOut;
    // A failure on another index restarts both counts, so counts never carry over between entries.
    if (index != index_) {
        index_ = index;
        lost_ = 0;
        badReplies_ = 0;
    }
    if (!ReplyCame(why)) {
        if (++lost_ < kLostReplies)
            return Next::kAskAgain;
        lost_ = 0;
        return Next::kNextCycle;
    }
    lost_ = 0;
    if (++badReplies_ < kBadReplies)
        return Next::kAskAgain;
    badReplies_ = 0;
    return Next::kLeftOut;
}

} // namespace monitor_common
