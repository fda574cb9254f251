/*
 * Keeps each panel's two remembered selections on the same record as records are inserted, deleted
 * or sorted, and clears them all when another configuration replaces the current one. SortConfig
 * sorts both panels. Before each real sort it works out where every record will go, so Reordered
 * can move the selections.
 */
#include "SelectionMemory.h"

#include "QvdfConfig.h"

#include <numeric>
#include <vector>

void SelectionMemory::Set(int panel, int view, int type, int index)
{
    entries_[Slot(panel, view)] = type == 0 ? Entry{} : Entry{type, index};
}

void SelectionMemory::Inserted(int panel, int type, int index)
{
    for (int view = 0; view < 2; ++view) {
        Entry& e = entries_[Slot(panel, view)];
        // The comparison uses >= so that the record already at the inserted index, which is pushed
        // up, is followed too.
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

void SelectionMemory::Clear()
{
    // Every entry goes back to type 0, index -1.
    entries_.fill(Entry{});
}

namespace {

// The new index of every record, found by letting each one be the followed
// record of its own sort of a copy.
template <typename Sort>
std::vector<int> SortOrder(const PanelBlock& block, int count, Sort sort)
{
    // Each record costs one block copy and one sort. Example: breakers B, A: following index 0
    // ends at 1, following 1 ends at 0, so order is {1, 0}.
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) {
        PanelBlock copy = block;
        int followed = i;
        sort(copy, &followed);
        order[i] = followed;
    }
    return order;
}

} // namespace

void SortConfig(QvdfConfig& config, SelectionMemory& selection)
{
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = config.Panels[p];
        auto breakers = [](PanelBlock& b, int* followed) { b.SortBreakers(false, followed); };
        auto subfeeds = [](PanelBlock& b, int* followed) { b.SortSubfeeds(false, followed); };
        // The selections are remapped from copies before the block itself is sorted, because
        // SortOrder must see the old order.
        if (block.SortBreakers(true, nullptr)) {
            // Types 2 and 3 are breakers and subfeeds; selections outside 0..count-1 are left
            // alone by Reordered.
            selection.Reordered(p, 2, SortOrder(block, block.BreakersInUse(), breakers));
            block.SortBreakers(false, nullptr);
        }
        if (block.SortSubfeeds(true, nullptr)) {
            selection.Reordered(p, 3, SortOrder(block, block.SubfeedsInUse(), subfeeds));
            block.SortSubfeeds(false, nullptr);
        }
    }
}
