/*
 * Builds sample configurations for the simulated unit, deriving most fields from the panel and the
 * record index so that no two records match. FullConfig fills every breaker, subfeed and CT slot.
 * SmallConfig starts from it and lowers only the counts, so the arrays stay full.
 */
#include "SimQvdfSample.h"

#include <string>

QvdfConfig FullConfig()
{
    QvdfConfig config;
    config.Unit.UnitName = "SIM UNIT";
    config.Unit.UnitAddr = 3;
    config.Unit.BaudRate = 19200;
    config.Unit.Parity = 2;
    // Reserved words get multiples of 7, so a round trip that drops or shifts them shows.
    for (size_t i = 0; i < config.Unit.Unused.size(); ++i)
        config.Unit.Unused[i] = uint16_t(i * 7);
    for (int p = 0; p < 2; ++p) {
        PanelBlock& block = config.Panels[size_t(p)];
        // 'A' for panel 0 and 'B' for panel 1, shared by the panel, main feed and record names.
        const std::string letter(1, char('A' + p));
        block.Panel.PanelName = "Panel " + letter;
        block.Panel.Password1 = "pw" + letter;
        block.Panel.Installed = true;
        block.Panel.Layout = 1;
        block.Panel.PanelSize = 84;
        block.Panel.KvaRating = uint16_t(150 + p);
        block.Panel.MainBoardType = 4;
        block.Panel.BreakerCnt = kMaxBreakers;
        block.Panel.SubfeedCnt = kMaxSubfeeds;
        block.Panel.Mains.MainVoltageRating = 208;
        block.Panel.Mains.NominalFrequency = 60;
        block.Panel.Mains.MainFeed.Name = "Main " + letter;
        block.Panel.Mains.MainFeed.Poles = 3;
        block.Panel.Mains.MainFeed.Position = 1;
        for (int j = 0; j < kMaxBreakers; ++j) {
            BreakerConfig& b = block.Breakers[size_t(j)];
            b.Name = "BR " + letter + std::to_string(j + 1);
            // The rating cycles 15, 20, 25, 30, 35; for j = 7, 7 % 5 = 2 gives 25.
            b.Rating = uint16_t(15 + j % 5 * 5);
            b.Position = uint16_t(j + 1);
            b.Poles = 1;
            // A single-pole breaker uses one CT, and its other two slots hold kNoCt. Panel 0 runs
            // from 5 at breaker 0 to 46 at breaker 41, then wraps to 5 at breaker 42; panel 1
            // starts at 64.
            b.Ct = {uint16_t(59 * p + 5 + j % 42), uint16_t(kNoCt), uint16_t(kNoCt)};
            b.OverCurrentAlarm = 80;
            b.OverCurrentWarning = 70;
            b.UnderCurrentAlarm = uint16_t(j % 3);
            b.Hysteresis = uint16_t(j);
        }
        for (int j = 0; j < kMaxSubfeeds; ++j) {
            SubfeedConfig& s = block.Subfeeds[size_t(j)];
            s.Name = "SF " + letter + std::to_string(j + 1);
            s.Rating = uint16_t(100 + j);
            s.Placement = SubfeedConfig::kAuxiliary;
            s.Position = uint16_t(j + 1);
            s.Poles = 3;
            s.GroundOverCurrent = uint16_t(j * 2);
        }
    }
    // Each CT takes its values from its index; c = 5 gives primary 105, voltage index 2, signal
    // path 5, flag 1 and 2.5 amps.
    for (int c = 0; c < kCtCount; ++c) {
        CtConfig& ct = config.Cts[size_t(c)];
        ct.Primary = uint16_t(100 + c);
        ct.Secondary = 1;
        ct.VoltageIndex = uint16_t(c % 3);
        ct.SignalPath = uint16_t(c % 16);
        ct.Flag = uint16_t(c & 1);
        ct.Amps = float(c) * 0.5f;
    }
    return config;
}

QvdfConfig SmallConfig()
{
    QvdfConfig config = FullConfig();
    for (auto& panel : config.Panels) {
        // Breakers and subfeeds past these counts keep their full values, and LoadConfig still
        // stores all of them.
        panel.Panel.BreakerCnt = 3;
        panel.Panel.SubfeedCnt = 2;
    }
    return config;
}
