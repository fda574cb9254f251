/*
 * Fills the port settings and the unit record with fixed demo values: two ports at address 2 and a
 * 225 kVA, 208 V unit with numbered customer alarms. Its CTs are 2000:1 for X, Y, Z and neutral
 * and 100:1 for ground, which is the set StandardCtsFor gives for 208 V and 225 kVA.
 */
#include "DemoValues.h"

#include "PortSettings.h"
#include "TpzUnitConfig.h"

namespace tpz_config {

void FillDemoValues(PortSettings& ports, TpzUnitConfig& config)
{
    ports.address = 2;
    ports.ports[0] = {1, 115200, 0, 0};
    ports.ports[1] = {5, 7812, 0, 1};

    config.LocalValue = 1;
    config.UnitName = "TAVREL KTPZ";
    config.ModelNo = "00000000";
    config.SerialNo = "00000000";
    config.SiteId = "Tavrel Factory";
    config.TagNo = "00000000";
    config.KvaRating = 225;
    config.NominalVolts = 208;
    config.NominalCurrent = 625;
    for (float& value : config.Values)
        value = 1.0f;
    const uint16_t thresholds[TpzUnitConfig::kThresholdCount] = {13, 6, 95, 95, 10, 5, 10, 5};
    for (int i = 0; i < TpzUnitConfig::kThresholdCount; ++i)
        config.Thresholds[i] = thresholds[i];
    for (int i = 0; i < TpzUnitConfig::kAlarmNameCount; ++i)
        config.AlarmNames[i] = "CUSTOMER ALARM #" + std::to_string(i + 1);
    for (int i = 0; i < 4; ++i) {
        config.Cts[i].Primary = 2000;
        config.Cts[i].Secondary = 1;
        // Auto-zero currents follow the AutoZeroCurrents rule: 625 × 0.01 = 6.25 A for X, Y and Z,
        // and 625 × 0.0175 = 10.9375 A for neutral.
        config.Cts[i].AutoZero = float(config.NominalCurrent * (i < 3 ? 0.01 : 0.0175));
    }
    config.Cts[4].Primary = 100;
    config.Cts[4].Secondary = 1;
    config.Cts[4].AutoZero = 0.25f;
}

} // namespace tpz_config
