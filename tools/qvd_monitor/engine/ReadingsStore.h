#pragma once

#include "CtReadings.h"
#include "PanelReadingsBlock.h"
#include "QvdfLimits.h"

#include <array>
#include <mutex>

namespace qvd_monitor {

// The latest readings of both panels and of every CT. The worker stores
// each record whole, after the reply was parsed into a record of its own,
// and readers copy out under the same lock, so nobody ever sees a record
// half old and half new. Indexes out of range are ignored on store and give
// zero records on read.
class ReadingsStore {
public:
    static constexpr int kPanels = 2;
    using CtTable = std::array<CtReadings, kCtCount>;

    struct Snapshot {
        std::array<PanelReadingsBlock, kPanels> Panels;
        CtTable Cts;
    };

    void StoreCt(int ct, const CtReadings& readings);
    // Keep the stored energy counter: it comes with its own command.
    void StoreBreaker(int panel, int index, const BranchReadings& readings);
    void StoreSubfeed(int panel, int index, const BranchReadings& readings);
    void StorePanel(int panel, const PanelReadings& readings);
    // Takes only the energy counters of block (panel, breakers, subfeeds).
    void StoreEnergy(int panel, const PanelReadingsBlock& block);

    CtReadings Ct(int ct) const;
    PanelReadingsBlock Panel(int panel) const;
    BranchReadings Breaker(int panel, int index) const;
    BranchReadings Subfeed(int panel, int index) const;
    Snapshot Copy() const;

private:
    mutable std::mutex lock_;
    Snapshot data_{};
};

} // namespace qvd_monitor
