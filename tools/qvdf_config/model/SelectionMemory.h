#pragma once

#include <array>

// The remembered selection {type, index} of each panel and view (type 0
// none, 1 main feed, 2 breaker, 3 subfeed; index -1 with type 0). It keeps
// naming the same record while records are added and deleted, and is
// cleared when the configuration is replaced.
class SelectionMemory {
public:
    struct Entry {
        int type = 0;
        int index = -1;
        bool operator==(const Entry& o) const { return type == o.type && index == o.index; }
    };

    const Entry& Get(int panel, int view) const { return entries_[Slot(panel, view)]; }
    void Set(int panel, int view, int type, int index);

    // A record of type was stored at index of panel: later records moved up.
    void Inserted(int panel, int type, int index);
    // The record at index was removed: a selection of it is cleared, later
    // ones move down.
    void Deleted(int panel, int type, int index);
    // The records of a panel were reordered; order[old] is the new index.
    template <typename Order>
    void Reordered(int panel, int type, const Order& order)
    {
        for (int view = 0; view < 2; ++view) {
            Entry& e = entries_[Slot(panel, view)];
            if (e.type == type && e.index >= 0 && e.index < int(order.size()))
                e.index = order[e.index];
        }
    }
    // Another configuration came in: none of the records is the same.
    void Clear();

private:
    static int Slot(int panel, int view) { return (panel & 1) * 2 + (view & 1); }
    std::array<Entry, 4> entries_{};
};

struct QvdfConfig;

// Puts both panels' breakers and subfeeds in order, as a configuration is
// adopted, and keeps selection on its records.
void SortConfig(QvdfConfig& config, SelectionMemory& selection);
