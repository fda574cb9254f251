/*
 * Helpers of a panel block: a reset, the mapping between positions and slots chosen by Layout,
 * ordering of the breaker and subfeed records in use, and a count of poles on one position. The
 * sorts and the pole count consult only the first BreakersInUse/SubfeedsInUse records. They order
 * by slot through PositionToSlot, so changing Layout or PanelSize changes their results. One
 * exchange sort template serves both lists and keeps a caller's selected index on the same record.
 */
#include "PanelBlock.h"

#include <algorithm>
#include <utility>

void PanelBlock::Reset()
{
    PanelConfig& p = Panel;
    p.PanelName.clear();
    p.Password1.clear();
    p.Password2.clear();
    p.Installed = false;
    p.Layout = p.PanelSize = p.RatedBy = p.KvaRating = 0;
    p.MainBoardType = p.Connector1Type = p.Connector2Type = 0;
    p.LargePanelCtConnections = p.LargePanelType = p.Reserved4 = p.Reserved5 = 0;
    p.BreakerCnt = p.SubfeedCnt = 0;
    for (BreakerConfig& b : Breakers)
        b.Reset();
    for (SubfeedConfig& s : Subfeeds)
        s.Reset();
}

unsigned PanelBlock::PositionToSlot(unsigned position) const
{
    if (Panel.Layout == 0)
        return position;
    // An odd size rounds up so the slots split evenly; for example, 41 behaves as 42.
    unsigned s = Panel.PanelSize;
    if (s % 2 != 0)
        ++s;
    // With size 42, positions 1..21 map to odd slots 1, 3, ..., 41; position 22 maps to 44 - 42 =
    // 2, and position 42 maps to 84 - 42 = 42.
    return position <= s / 2 ? 2 * position - 1 : 2 * position - s;
}

unsigned PanelBlock::SlotToPosition(unsigned slot) const
{
    if (Panel.Layout == 0)
        return slot;
    // This is the inverse mapping: odd slot 3 gives (3 + 1) / 2 = 2, and even slot 2 with size 42
    // gives (2 + 42 + 1) / 2 = 22.
    return slot % 2 != 0 ? (slot + 1) / 2 : (slot + Panel.PanelSize + 1) / 2;
}

int PanelBlock::BreakersInUse() const { return std::min<int>(Panel.BreakerCnt, kMaxBreakers); }

int PanelBlock::SubfeedsInUse() const { return std::min<int>(Panel.SubfeedCnt, kMaxSubfeeds); }

namespace {

// The exchange sort shared by both lists: record j moves before record i
// when before(j, i); selected follows the record it names.
template <typename Record, typename Before>
bool ExchangeSort(Record* records, int count, bool checkOnly, int* selected, Before before)
{
    // Without a selected pointer, b is tracked but never written back.
    int b = selected ? *selected : 0;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Whenever a later record ranks before record i they are exchanged, so after the inner
            // loop index i holds a record that no later one precedes.
            if (!before(records[j], records[i]))
                continue;
            // In check mode the first out-of-order pair returns true before any swap, so the
            // records and *selected stay unchanged.
            if (checkOnly)
                return true;
            std::swap(records[i], records[j]);
            // The selected index moves with its record: if selected is 3 and records 1 and 3 swap,
            // selected becomes 1.
            if (b == i)
                b = j;
            else if (b == j)
                b = i;
            changed = true;
        }
    }
    if (selected)
        *selected = b;
    return changed;
}

} // namespace

bool PanelBlock::SortBreakers(bool checkOnly, int* selected)
{
    return ExchangeSort(Breakers.data(), BreakersInUse(), checkOnly, selected,
                        [this](const BreakerConfig& j, const BreakerConfig& i) {
                            return PositionToSlot(j.Position) < PositionToSlot(i.Position);
                        });
}

bool PanelBlock::SortSubfeeds(bool checkOnly, int* selected)
{
    return ExchangeSort(Subfeeds.data(), SubfeedsInUse(), checkOnly, selected,
                        [this](const SubfeedConfig& j, const SubfeedConfig& i) {
                            // Subfeeds group by ascending Placement first. Only in-panel subfeeds
                            // are ordered by slot; the others are ordered by raw Position.
                            if (j.Placement != i.Placement)
                                return j.Placement < i.Placement;
                            if (j.Placement == SubfeedConfig::kInPanel)
                                return PositionToSlot(j.Position) < PositionToSlot(i.Position);
                            return j.Position < i.Position;
                        });
}

int PanelBlock::CountCovering(unsigned position) const
{
    int count = 0;
    for (int i = 0; i < BreakersInUse(); ++i) {
        const BreakerConfig& b = Breakers[i];
        // A record covers Poles consecutive positions starting at Position: a 3-pole breaker at 5
        // counts on 5, 6 and 7, so a result above 1 means two records share a position.
        for (unsigned j = 0; j < b.Poles; ++j)
            if (b.Position + j == position)
                ++count;
    }
    for (int i = 0; i < SubfeedsInUse(); ++i) {
        const SubfeedConfig& s = Subfeeds[i];
        // Subfeeds not placed in the panel occupy no position.
        if (s.Placement != SubfeedConfig::kInPanel)
            continue;
        for (unsigned j = 0; j < s.Poles; ++j)
            if (s.Position + j == position)
                ++count;
    }
    return count;
}
