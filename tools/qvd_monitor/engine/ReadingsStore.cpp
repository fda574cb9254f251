/*
 * Stores the latest readings and hands out copies. Every method checks its index before taking the
 * lock and then copies a whole record under lock_. The breaker, subfeed and panel stores overwrite
 * everything except the kWh counters, which only StoreEnergy writes. Because of this, the readings
 * replies and the energy replies can arrive in any order without one wiping the other. Copy
 * returns every panel and CT from a single hold of the lock.
 */
#include "ReadingsStore.h"

namespace qvd_monitor {

namespace {

bool PanelFits(int panel) { return panel >= 0 && panel < ReadingsStore::kPanels; }
bool BreakerFits(int i) { return i >= 0 && i < PanelReadingsBlock::kBreakerCount; }
bool SubfeedFits(int i) { return i >= 0 && i < PanelReadingsBlock::kSubfeedCount; }

// Overwrites the whole record but puts the old Kwh back; a stored 12.5 kWh stays 12.5 even when
// the new readings carry 0.
void StoreKeepingKwh(BranchReadings& stored, const BranchReadings& readings)
{
    const float kwh = stored.Kwh;
    stored = readings;
    stored.Kwh = kwh;
}

} // namespace

void ReadingsStore::StoreCt(int ct, const CtReadings& readings)
{
    // A CT number out of range is dropped without a message.
    if (ct < 0 || ct >= kCtCount)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    data_.Cts[size_t(ct)] = readings;
}

void ReadingsStore::StoreBreaker(int panel, int index, const BranchReadings& readings)
{
    if (!PanelFits(panel) || !BreakerFits(index))
        return;
    std::lock_guard<std::mutex> guard(lock_);
    StoreKeepingKwh(data_.Panels[size_t(panel)].Breakers[index], readings);
}

void ReadingsStore::StoreSubfeed(int panel, int index, const BranchReadings& readings)
{
    if (!PanelFits(panel) || !SubfeedFits(index))
        return;
    std::lock_guard<std::mutex> guard(lock_);
    StoreKeepingKwh(data_.Panels[size_t(panel)].Subfeeds[index], readings);
}

void ReadingsStore::StorePanel(int panel, const PanelReadings& readings)
{
    if (!PanelFits(panel))
        return;
    std::lock_guard<std::mutex> guard(lock_);
    PanelReadings& stored = data_.Panels[size_t(panel)].Panel;
    // Both the panel's counter and its main feed's counter are kept across the overwrite.
    const float kwh = stored.Kwh;
    const float mainKwh = stored.MainFeed.Kwh;
    stored = readings;
    stored.Kwh = kwh;
    stored.MainFeed.Kwh = mainKwh;
}

void ReadingsStore::StoreEnergy(int panel, const PanelReadingsBlock& block)
{
    if (!PanelFits(panel))
        return;
    std::lock_guard<std::mutex> guard(lock_);
    PanelReadingsBlock& stored = data_.Panels[size_t(panel)];
    // Copies only the Kwh of the panel, of every breaker slot and of every subfeed slot, whether a
    // slot is in use or not; the other values in block are ignored.
    stored.Panel.Kwh = block.Panel.Kwh;
    for (int i = 0; i < PanelReadingsBlock::kBreakerCount; ++i)
        stored.Breakers[i].Kwh = block.Breakers[i].Kwh;
    for (int i = 0; i < PanelReadingsBlock::kSubfeedCount; ++i)
        stored.Subfeeds[i].Kwh = block.Subfeeds[i].Kwh;
}

CtReadings ReadingsStore::Ct(int ct) const
{
    // An index out of range returns a value-initialized, zero record, and no lock is taken.
    if (ct < 0 || ct >= kCtCount)
        return {};
    std::lock_guard<std::mutex> guard(lock_);
    return data_.Cts[size_t(ct)];
}

PanelReadingsBlock ReadingsStore::Panel(int panel) const
{
    if (!PanelFits(panel))
        return {};
    std::lock_guard<std::mutex> guard(lock_);
    return data_.Panels[size_t(panel)];
}

BranchReadings ReadingsStore::Breaker(int panel, int index) const
{
    if (!PanelFits(panel) || !BreakerFits(index))
        return {};
    std::lock_guard<std::mutex> guard(lock_);
    return data_.Panels[size_t(panel)].Breakers[index];
}

BranchReadings ReadingsStore::Subfeed(int panel, int index) const
{
    if (!PanelFits(panel) || !SubfeedFits(index))
        return {};
    std::lock_guard<std::mutex> guard(lock_);
    return data_.Panels[size_t(panel)].Subfeeds[index];
}

ReadingsStore::Snapshot ReadingsStore::Copy() const
{
    std::lock_guard<std::mutex> guard(lock_);
    // A single lock hold makes the panels and the CTs come from the same moment.
    return data_;
}

} // namespace qvd_monitor
