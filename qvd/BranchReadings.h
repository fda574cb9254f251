#pragma once

#include "AlarmState.h"

// The readings of one breaker, one subfeed or a panel's main feed. A breaker
// fills Alarms[0..2] (over-current alarm, over-current warning, under-current
// alarm); a subfeed or main feed fills all four (phase over-current alarm and
// warning, neutral and ground over-current alarm). Kwh comes from the energy
// command only.
struct BranchReadings {
    static constexpr int kAlarmCount = 4;

    float Value0 = 0;
    float LoadPercent = 0;
    float Watts = 0;
    float VoltAmps = 0;
    float PowerFactor = 0;
    AlarmState Alarms[kAlarmCount];
    float Kwh = 0;
};
