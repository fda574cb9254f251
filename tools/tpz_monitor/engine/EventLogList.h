#pragma once

#include "TpzUser.h"

#include <cstddef>
#include <deque>

namespace tpz_monitor {

// One entry of the unit's event log, as the worker hands it over.
using EventEntry = TpzUser::Event;

// The window's copy of the unit's event log, newest first, and the rule for
// the event list control: entries that arrive before the first load is
// complete are only kept; the load shows them all at once; later entries go
// to the top at once.
//
// The list is bounded: beyond kMaxEntries the oldest entry is dropped, from
// the copy and from the control. 8192 is sixteen times a 512-entry log ring
// (what the simulated unit keeps), so a first load is not cut short, while a
// monitor left running for weeks on a busy unit keeps its memory and the list
// control's inserts and redraws small. What is dropped stays in the unit.
class EventLogList {
public:
    static constexpr size_t kMaxEntries = 8192;

    // What the window does with the control after Add.
    struct Added {
        bool insertAtTop = false; // insert the entry's row at the top now
        bool dropLastRow = false; // then delete the control's last row
    };

    Added Add(const EventEntry& event);
    // The first load is complete: the window appends one row per Entries()
    // entry, head to tail, so the newest stands at the top.
    void MarkLoaded() { loaded_ = true; }
    bool Loaded() const { return loaded_; }
    // The control was emptied (the unit's log was cleared): later entries
    // start a new list.
    void Clear() { entries_.clear(); }

    const std::deque<EventEntry>& Entries() const { return entries_; }

private:
    bool loaded_ = false;
    std::deque<EventEntry> entries_;
};

} // namespace tpz_monitor
