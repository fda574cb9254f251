/*
 * Implements the locked operations of one event-log store: copying the list out, adding an entry
 * at the front and emptying it. Each runs under the store's critical section.
 */
#include "EventLogStore.h"

#include <mutex>

namespace qvd_monitor {

std::vector<EventLogStore::Event> EventLogStore::Entries()
{
    std::lock_guard<CritSect> guard(lock_);
    // The copy is made under the lock, so the caller can walk it after the lock is released.
    return std::vector<Event>(entries_.begin(), entries_.end());
}

void EventLogStore::AddNewest(const Event& event, bool clearFirst)
{
    std::lock_guard<CritSect> guard(lock_);
    // Clearing and adding happen under one lock, so a reader never sees the empty list in between.
    if (clearFirst)
        entries_.clear();
    entries_.push_front(event);
}

void EventLogStore::Clear()
{
    std::lock_guard<CritSect> guard(lock_);
    entries_.clear();
}

} // namespace qvd_monitor
