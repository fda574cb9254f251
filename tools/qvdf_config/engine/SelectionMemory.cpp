/*
 * Adjusts the four remembered selections, two views per panel, as records are set, inserted and
 * deleted.
 */
#include "SelectionMemory.h"

namespace qvdf_config {

void SelectionMemory::Set(int panel, int view, int type, int index)
{
    // Type 0 stores the empty entry, so index becomes -1 whatever was passed.
    entries_[Slot(panel, view)] = type == 0 ? Entry{} : Entry{type, index};
}

void SelectionMemory::Inserted(int panel, int type, int index)
{
    for (int view = 0; view < 2; ++view) {
        Entry& e = entries_[Slot(panel, view)];
        // Example: breaker 3 selected and a breaker inserted at 3 gives 4, the same record.
        if (e.type == type && e.index >= index)
            ++e.index;
    }
}

void SelectionMemory::Deleted(int panel, int type, int index)
{
    for (int view = 0; view < 2; ++view) {
        Entry& e = entries_[Slot(panel, view)];
        if (e.type != type)
            continue;
        if (e.index == index)
            e = Entry{};
        else if (e.index > index)
            --e.index;
    }
}

} // namespace qvdf_config
