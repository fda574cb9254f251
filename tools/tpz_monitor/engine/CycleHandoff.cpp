/*
 * Put and Take share one slot guarded by a single mutex. Put merges into a record that is already
 * waiting and returns false, or fills an empty slot and returns true; Take empties the slot.
 */
#include "CycleHandoff.h"

#include <utility>

namespace tpz_monitor {

bool CycleHandoff::Put(CycleRecord record)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (waiting_) {
        waiting_->Update(std::move(record));
        return false;
    }
    waiting_ = std::move(record);
    return true;
}

std::optional<CycleRecord> CycleHandoff::Take()
{
    std::lock_guard<std::mutex> hold(lock_);
    std::optional<CycleRecord> taken = std::move(waiting_);
    // Moving out of an optional leaves it holding a moved-from value, so the reset is needed to
    // leave the slot truly empty.
    waiting_.reset();
    return taken;
}

} // namespace tpz_monitor
