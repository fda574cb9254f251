/*
 * Converts a schema-3 configuration into the current record form. It first checks that each
 * schema-3 panel's counts fit its record arrays, and returns false before writing anything to the
 * target if one does not. It then fills the unit record, panels 0 and 1, and the CT table. Fields
 * that schema 3 lacks get fixed values, and the helper copies the shared subfeed fields while
 * setting placement, hysteresis and the reserved word. Breaker and subfeed entries past the
 * schema-3 counts are reset and named "UNUSED", so no stale records remain in the larger target
 * arrays.
 */
#include "QvdfConfig.h"
#include "QvdfConfigV3.h"

namespace {

// The fields a schema-3 subfeed shares with the current record. The
// reserved word of the current record starts at 0: the schema-3 word has
// no defined meaning there.
void CopySubfeed(const SubfeedConfigV3& from, uint16_t placement, SubfeedConfig& to)
{
    to.Name = from.Name;
    to.Rating = from.Rating;
    to.Position = from.Position;
    to.Poles = from.Poles;
    to.OverCurrentAlarm = from.OverCurrentAlarm;
    to.OverCurrentWarning = from.OverCurrentWarning;
    to.NeutralOverCurrent = from.NeutralOverCurrent;
    to.GroundOverCurrent = from.GroundOverCurrent;
    to.Ct = from.Ct;
    to.Placement = placement;
    to.Hysteresis = 5;
    to.Reserved = 0;
}

} // namespace

bool ConvertConfigV3(const QvdfConfigV3& source, QvdfConfig& target)
{
    // The check runs before any assignment, so on false the target keeps whatever it held before.
    for (const PanelBlockV3& block : source.Panels)
        if (!block.CountsFit())
            return false;

    UnitConfig& unit = target.Unit;
    unit.UnitName = source.Unit.UnitName;
    // The schema-3 GzpAddr word becomes the unit address.
    unit.UnitAddr = source.Unit.GzpAddr;
    unit.CrossConfig = false;
    unit.BaudRate = 9600;
    unit.Parity = 0;

    // Only panels 0 and 1 are converted; p also sets MainBoardType, so panel 0 gets 0 and panel 1
    // gets 1.
    for (int p = 0; p < 2; ++p) {
        const PanelBlockV3& from = source.Panels[p];
        const PanelConfigV3& old = from.Panel;
        PanelBlock& to = target.Panels[p];
        PanelConfig& panel = to.Panel;
        panel.PanelName = old.PanelName;
        panel.Password1 = old.Password1;
        panel.Password2 = old.Password2;
        panel.Installed = true;
        panel.Layout = 1;
        panel.PanelSize = 42;
        panel.RatedBy = 0;
        panel.KvaRating = 0;
        panel.MainBoardType = uint16_t(p);
        panel.Connector1Type = 0;
        panel.Connector2Type = 1;
        // Schema-3 Reserved2 and Reserved3 carry over as the large-panel fields; DumpLabels
        // decides which of the two names a dump prints for them.
        panel.LargePanelCtConnections = old.Reserved2;
        panel.LargePanelType = old.Reserved3;
        panel.Reserved4 = old.Reserved4;
        panel.Reserved5 = old.Reserved5;
        panel.BreakerCnt = old.BreakerCnt;
        panel.SubfeedCnt = old.SubfeedCnt;

        MainsConfig& mains = panel.Mains;
        mains.MainVoltageRating = old.MainVoltageRating;
        mains.OverVoltageSetpoint = old.OverVoltageSetpoint;
        mains.UnderVoltageSetpoint = old.UnderVoltageSetpoint;
        mains.NominalFrequency = old.NominalFrequency;
        mains.OverFrequencySetpoint = old.OverFrequencySetpoint;
        mains.UnderFrequencySetpoint = old.UnderFrequencySetpoint;
        mains.HysteresisInterval = 5;
        CopySubfeed(old.MainFeed, SubfeedConfig::kMainFeed, mains.MainFeed);

        // from.Breakers[j] is read only when j < BreakerCnt, which CountsFit has bounded to 42.
        // For example, BreakerCnt 30 copies entries 0..29 and marks 30 up to the last entry
        // UNUSED.
        for (int j = 0; j < kMaxBreakers; ++j) {
            if (j < old.BreakerCnt) {
                to.Breakers[j] = from.Breakers[j];
            } else {
                to.Breakers[j].Reset();
                to.Breakers[j].Name = "UNUSED";
            }
        }
        for (int j = 0; j < kMaxSubfeeds; ++j) {
            if (j < old.SubfeedCnt) {
                // The schema-3 subfeed has no placement, so every converted subfeed becomes
                // auxiliary.
                CopySubfeed(from.Subfeeds[j], SubfeedConfig::kAuxiliary, to.Subfeeds[j]);
            } else {
                to.Subfeeds[j].Reset();
                to.Subfeeds[j].Name = "UNUSED";
                to.Subfeeds[j].Placement = SubfeedConfig::kAuxiliary;
            }
        }
    }

    // The CT records have the same form in both schemas, so the table is assigned whole.
    target.Cts = source.Cts;
    return true;
}
