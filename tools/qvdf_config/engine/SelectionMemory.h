#pragma once

#include <array>

namespace qvdf_config {

// The remembered selection {type, index} of each panel and view (type 0
// none, 1 main feed, 2 breaker, 3 subfeed; index -1 with type 0). It keeps
// naming the same record while records are added and deleted, and stays
// when another configuration comes in wherever that one shows a record of
// the same type and index.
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
    // Another configuration came in: a selection for which
    // shown(panel, view, type, index) is false becomes none, as for a record
    // that was deleted.
    template <typename Shown>
    void KeepOnly(Shown shown)
    {
        for (int panel = 0; panel < 2; ++panel)
            for (int view = 0; view < 2; ++view) {
                Entry& e = entries_[Slot(panel, view)];
                if (e.type != 0 && !shown(panel, view, e.type, e.index))
                    e = Entry{};
            }
    }

private:
    static int Slot(int panel, int view) { return (panel & 1) * 2 + (view & 1); }
    std::array<Entry, 4> entries_{};
};

} // namespace qvdf_config
