#pragma once

#include <array>

#include "BreakerConfig.h"
#include "PanelConfig.h"
#include "QvdfLimits.h"
#include "SubfeedConfig.h"

// One panel of a QVDF configuration: its record, 84 breaker and 16 subfeed
// records, of which the first BreakerCnt and SubfeedCnt are in use. The
// helpers never look past the record arrays, whatever the counts say.
struct PanelBlock {
    PanelConfig Panel;
    std::array<BreakerConfig, kMaxBreakers> Breakers;
    std::array<SubfeedConfig, kMaxSubfeeds> Subfeeds;

    PanelBlock() { Reset(); }
    // Clears names, passwords, Installed, the 13 words Layout..SubfeedCnt and
    // every breaker and subfeed; keeps Mains.
    void Reset();

    unsigned PositionToSlot(unsigned position) const;
    unsigned SlotToPosition(unsigned slot) const;

    // Put the records in use into order; selected (may be null) follows the
    // record it names. True when records were exchanged or, with checkOnly,
    // when the order is wrong (then nothing is changed).
    bool SortBreakers(bool checkOnly, int* selected);
    bool SortSubfeeds(bool checkOnly, int* selected);

    // Breaker poles and in-panel subfeed poles on the given position.
    int CountCovering(unsigned position) const;

    // The counts bounded by the record arrays.
    int BreakersInUse() const;
    int SubfeedsInUse() const;
};
