#pragma once

#include "TpzUnitConfig.h"

#include <string>

// A configuration record whose fields each hold a value of their own (CT
// entries differ by channel, flags alternate), so that a field written to or
// read from the wrong place shows in a comparison.
inline TpzUnitConfig SampleTpzUnitConfig()
{
    TpzUnitConfig c;
    c.UnitName = "TAVREL KTPZ";
    c.ModelNo = "KTPZ-225";
    c.SerialNo = "SN0001";
    c.SiteId = "SITE 7";
    c.TagNo = "T-1";
    c.KvaRating = 225;
    c.NominalVolts = 208;
    c.NominalCurrent = 625;
    for (int i = 0; i < TpzUnitConfig::kCtCount; ++i) {
        c.Cts[i].Primary = uint16_t(1000 + i);
        c.Cts[i].Secondary = 5;
        c.Cts[i].Word2 = uint16_t(i);
        c.Cts[i].Word3 = uint16_t(10 + i);
        c.Cts[i].Word4 = uint16_t(20 + i);
        c.Cts[i].Flag = i % 2 == 1;
        c.Cts[i].AutoZero = 0.5f * float(i);
    }
    for (int k = 0; k < TpzUnitConfig::kValueCount; ++k)
        c.Values[k] = 1.0f + float(k);
    for (int t = 0; t < TpzUnitConfig::kThresholdCount; ++t)
        c.Thresholds[t] = uint16_t(10 * (t + 1));
    for (int a = 0; a < TpzUnitConfig::kAlarmNameCount; ++a)
        c.AlarmNames[a] = "DOOR " + std::to_string(a + 1);
    return c;
}
