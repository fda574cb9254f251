#pragma once

#include "CritSect.h"
#include "QvdUser.h"

#include <deque>
#include <vector>

namespace qvd_monitor {

// The monitor's copy of one of the unit's event logs, newest entry first.
// The worker changes the list only under the store's lock; a reader either
// copies it out (Entries) or holds the lock for a whole walk (Lock, List,
// Unlock).
class EventLogStore {
public:
    using Event = QvdUser::Event;

    void Lock() { lock_.Lock(); }
    void Unlock() { lock_.Unlock(); }
    void lock() { lock_.Lock(); }
    void unlock() { lock_.Unlock(); }
    // Only between Lock and Unlock.
    const std::deque<Event>& List() const { return entries_; }

    // Newest first.
    std::vector<Event> Entries();
    // Puts event at the head; with clearFirst the list is emptied before.
    void AddNewest(const Event& event, bool clearFirst = false);
    void Clear();

private:
    CritSect lock_;
    std::deque<Event> entries_;
};

} // namespace qvd_monitor
