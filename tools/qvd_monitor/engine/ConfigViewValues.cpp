/*
 * Fills the read-only view structs of a breaker, a subfeed or a panel from the stored QvdfConfig.
 * Each public function first checks the panel number and the record index, returning false before
 * it touches the output. It then copies fields across, adding one to every CT number and turning a
 * breaker's position into its panel slot. The panel view reuses the subfeed copy for its main
 * feed, so its CT numbers are shown the same way.
 */
#include "ConfigViewValues.h"

namespace qvd_monitor {

namespace {

// Only panel blocks 0 and 1 are accepted, and this test runs before config.Panels is indexed.
bool PanelFits(int panel) { return panel == 0 || panel == 1; }

SubfeedViewValues Subfeed(const SubfeedConfig& s)
{
    SubfeedViewValues v;
    v.Name = s.Name;
    for (size_t k = 0; k < v.CtNumbers.size(); ++k)
        v.CtNumbers[k] = int32_t(s.Ct[k]) + 1;
    v.Rating = s.Rating;
    v.OverCurrentAlarm = s.OverCurrentAlarm;
    v.OverCurrentWarning = s.OverCurrentWarning;
    v.NeutralOverCurrent = s.NeutralOverCurrent;
    v.GroundOverCurrent = s.GroundOverCurrent;
    return v;
}

} // namespace

bool BreakerView(const QvdfConfig& config, int panel, int index, BreakerViewValues& v)
{
    // The index is checked against the array bound kMaxBreakers, not the panel's BreakerCnt, so a
    // record past the count is still returned.
    if (!PanelFits(panel) || index < 0 || index >= kMaxBreakers)
        return false;
    const PanelBlock& block = config.Panels[size_t(panel)];
    const BreakerConfig& b = block.Breakers[size_t(index)];
    v.PanelName = block.Panel.PanelName;
    v.Name = b.Name;
    // The slot comes from the panel block, so the same position can give a different slot on the
    // other panel.
    v.Slot = block.PositionToSlot(b.Position);
    v.Poles = b.Poles;
    for (size_t k = 0; k < v.CtNumbers.size(); ++k)
        v.CtNumbers[k] = uint32_t(b.Ct[k]) + 1;
    v.Rating = b.Rating;
    v.OverCurrentAlarm = b.OverCurrentAlarm;
    v.OverCurrentWarning = b.OverCurrentWarning;
    v.UnderCurrentAlarm = b.UnderCurrentAlarm;
    v.Hysteresis = b.Hysteresis;
    return true;
}

bool SubfeedView(const QvdfConfig& config, int panel, int index, SubfeedViewValues& v)
{
    if (!PanelFits(panel) || index < 0 || index >= kMaxSubfeeds)
        return false;
    v = Subfeed(config.Panels[size_t(panel)].Subfeeds[size_t(index)]);
    return true;
}

bool PanelView(const QvdfConfig& config, int panel, PanelViewValues& v)
{
    if (!PanelFits(panel))
        return false;
    const PanelConfig& p = config.Panels[size_t(panel)].Panel;
    v.PanelName = p.PanelName;
    v.MainVoltageRating = p.Mains.MainVoltageRating;
    v.OverVoltageSetpoint = p.Mains.OverVoltageSetpoint;
    v.UnderVoltageSetpoint = p.Mains.UnderVoltageSetpoint;
    v.SubfeedCnt = p.SubfeedCnt;
    v.BreakerCnt = p.BreakerCnt;
    // The main feed is stored as a subfeed record, so it goes through the same copy, CT shift
    // included.
    v.MainFeed = Subfeed(p.Mains.MainFeed);
    return true;
}

} // namespace qvd_monitor
