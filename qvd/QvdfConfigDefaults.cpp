/*
 * Fills a QvdfConfig with factory values in three passes. First, every CT gets one common setting.
 * Next, each panel gets its names, mains limits and a main feed wired to its first five CTs. Last,
 * the kCtDefaults table sets ratio and signal path by each CT's index within its panel. The table
 * pass runs last, so the amps set from the feed survive only on rows whose setAmpsAndFlag is
 * false.
 */
#include "QvdfConfig.h"

#include "FormatStr.h"

namespace {

// Ratio, signal path, amps and flag of the CTs at index k of a panel's set
// past the main feed's (whose amps and flags come from the feed).
struct CtDefault {
    // first and last are inclusive bounds on a CT's index within its panel.
    int first;
    int last;
    uint16_t primary;
    uint16_t path;
    bool setAmpsAndFlag;
    float amps;
    uint16_t flag;
};

const CtDefault kCtDefaults[] = {
    {0, 2, 200, 0, false, 0.0f, 0},   {3, 3, 500, 1, false, 0.0f, 0},  {4, 4, 100, 2, false, 0.0f, 0},
    {5, 46, 1000, 10, true, 0.1f, 1}, {47, 55, 100, 3, true, 1.0f, 0}, {56, 58, 7500, 11, true, 0.1f, 1},
};

} // namespace

void QvdfConfig::SetDefaults()
{
    for (CtConfig& ct : Cts)
        ct.Init(7, 15, 0.0f, 0);

    Unit.UnitName = "TAVREL QVDF";
    Unit.UnitAddr = 0;
    Unit.CrossConfig = false;
    Unit.BaudRate = 9600;
    Unit.Parity = 0;
    Unit.Unused.fill(0);

    for (int i = 0; i < 2; ++i) {
        const int c = kCtsPerPanel * i;
        // Panel B's first three CTs get 3, 4 and 5 as the first Init argument, where panel A's get
        // 0, 1 and 2.
        const uint16_t b = uint16_t(3 * i);
        PanelBlock& block = Panels[i];
        PanelConfig& panel = block.Panel;
        panel.PanelName = FormatStr("PANEL %c", i == 0 ? 'A' : 'B');
        panel.Password1.clear();
        panel.Password2.clear();
        panel.Installed = true;
        panel.Layout = 1;
        panel.PanelSize = 42;
        panel.RatedBy = 0;
        panel.KvaRating = 0;
        panel.MainBoardType = uint16_t(i);
        panel.Connector1Type = 0;
        panel.Connector2Type = 0;
        panel.LargePanelCtConnections = 0;
        panel.LargePanelType = 0;
        panel.Reserved4 = 0;
        panel.Reserved5 = 0;
        panel.BreakerCnt = 0;
        panel.SubfeedCnt = 0;

        MainsConfig& mains = panel.Mains;
        mains.MainVoltageRating = 208;
        mains.OverVoltageSetpoint = 6;
        mains.UnderVoltageSetpoint = 13;
        mains.NominalFrequency = 60;
        mains.OverFrequencySetpoint = 5;
        mains.UnderFrequencySetpoint = 5;
        mains.HysteresisInterval = 5;

        SubfeedConfig& feed = mains.MainFeed;
        feed.Name = "MAIN PANEL FEED";
        feed.Rating = 225;
        feed.Placement = SubfeedConfig::kMainFeed;
        feed.Position = 1;
        feed.Poles = 3;
        feed.OverCurrentAlarm = 80;
        feed.OverCurrentWarning = 70;
        feed.NeutralOverCurrent = 95;
        feed.GroundOverCurrent = 5;
        feed.Hysteresis = 5;
        for (int k = 0; k < 5; ++k)
            feed.Ct[k] = uint16_t(c + k);
        feed.Ct[5] = uint16_t(kNoCt);

        // The feed's CTs take their amps from the rating. With 225, CTs 0 to 2 of the panel get
        // 0.01 × 225 = 2.25, and CT 3 gets 0.0175 × 225 = 3.9375.
        const double rating = feed.Rating;
        for (int k = 0; k < 3; ++k)
            Cts[c + k].Init(uint16_t(b + k), 0, float(0.01 * rating), 0);
        Cts[c + 3].Init(7, 1, float(0.0175 * rating), 0);
        Cts[c + 4].Init(7, 2, 0.25f, 0);

        for (BreakerConfig& breaker : block.Breakers)
            breaker.Reset();
        for (SubfeedConfig& subfeed : block.Subfeeds)
            subfeed.Reset();
    }

    // Take CT kCtsPerPanel + 5: it has k = 5, matches the 5..46 row, and gets primary 1000, path
    // 10, amps 0.1 and flag 1. CT 3 keeps the amps set above, because its row leaves amps and flag
    // as they are.
    for (int n = 0; n < kCtCount; ++n) {
        const int k = n % kCtsPerPanel;
        for (const CtDefault& d : kCtDefaults) {
            if (k < d.first || k > d.last)
                continue;
            CtConfig& ct = Cts[n];
            ct.Primary = d.primary;
            ct.Secondary = 1;
            ct.SignalPath = d.path;
            if (d.setAmpsAndFlag) {
                ct.Amps = d.amps;
                ct.Flag = d.flag;
            }
        }
    }
}
