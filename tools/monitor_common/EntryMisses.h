#pragma once

#include <cstdint>

class GzpLink;
class UnitRequest;

namespace monitor_common {

// What a polling worker does with an event-log entry it failed to read.
// Only the unit can tell that an entry is gone, by refusing it: a reply lost
// on the line, or dropped for a bad check sequence, says nothing of the
// entry, so it is asked again once the check that follows a lost reply
// found the unit shown; after kLostReplies lost in a row the rest of the
// cycle goes first, and it is asked again in the next one. A reply that came
// but was not understood is asked again too, up to kBadReplies times in all:
// a unit that garbles one entry the same way every time would otherwise hold
// up its log for good.
class EntryMisses {
public:
    enum class Next {
        kAskAgain,  // once the unit may be asked
        kNextCycle, // the rest of this cycle first
        kLeftOut,   // the unit refused it, or garbled it kBadReplies times
    };
    static constexpr int kLostReplies = 3;
    static constexpr int kBadReplies = 3;

    // After unit's read of index failed.
    Next Failed(const GzpLink& link, const UnitRequest& unit, uint16_t index);

private:
    // The index the counts are of; the first failure of another starts them
    // again.
    uint16_t index_ = 0;
    int lost_ = 0;       // replies lost in a row in this cycle
    int badReplies_ = 0; // replies not understood
};

} // namespace monitor_common
