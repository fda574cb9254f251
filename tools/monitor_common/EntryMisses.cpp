#include "EntryMisses.h"

#include "CommandTries.h"
#include "GzpLink.h"
#include "LinkFailure.h"
#include "UnitRequest.h"

namespace monitor_common {

EntryMisses::Next EntryMisses::Failed(const GzpLink& link, const UnitRequest& unit, uint16_t index)
{
    if (NotAsked(link, unit))
        return Next::kAskNow;
    const LinkFailure why = unit.LastFailure();
    if (why == LinkFailure::Refused)
        return Next::kLeftOut;
    if (!ReplyCame(why))
        return Next::kNextCycle;
    if (badReplies_ == 0 || index != badIndex_) {
        badIndex_ = index;
        badReplies_ = 0;
    }
    if (++badReplies_ < kBadReplies)
        return Next::kNextCycle;
    badReplies_ = 0;
    return Next::kLeftOut;
}

} // namespace monitor_common
