#pragma once

#include <cstdint>

class GzpLink;
class UnitRequest;

namespace monitor_common {

// What a polling worker does with an event-log entry it failed to read.
// Only the unit can tell that an entry is gone, by refusing it: a reply lost
// on the line, or dropped for a bad check sequence, says nothing of the
// entry, so it is asked again in the next cycle, once the check that follows
// a lost reply found the unit shown. A reply that came but was not
// understood is asked again too, up to kBadReplies times for one index: a
// unit that garbles one entry the same way every time would otherwise hold
// up its log for good.
class EntryMisses {
public:
    enum class Next {
        kAskNow,    // it never went out: ask it again once the unit may be asked
        kNextCycle, // ask it again in the next cycle, the rest of this one first
        kLeftOut,   // the unit refused it, or garbled it kBadReplies times
    };
    static constexpr int kBadReplies = 3;

    // After unit's read of index failed.
    Next Failed(const GzpLink& link, const UnitRequest& unit, uint16_t index);

private:
    uint16_t badIndex_ = 0;
    int badReplies_ = 0; // replies to badIndex_ not understood
};

} // namespace monitor_common
