/*
 * Add puts the newest entry at the front and drops the oldest past kMaxEntries; the row changes it
 * reports apply only once the first load is done.
 */
#include "EventLogList.h"

namespace tpz_monitor {

EventLogList::Added EventLogList::Add(const EventEntry& event)
{
    Added added;
    entries_.push_front(event);
    added.insertAtTop = loaded_;
    if (entries_.size() > kMaxEntries) {
        entries_.pop_back();
        added.dropLastRow = loaded_;
    }
    return added;
}

} // namespace tpz_monitor
