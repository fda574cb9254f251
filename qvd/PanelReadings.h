#pragma once

#include "AlarmState.h"
#include "BranchReadings.h"

#include <cstdint>

// The main readings of one panel. Phase indices 0, 1, 2 are X, Y, Z. The
// main feed travels in subfeed form; its Watts, VoltAmps and PowerFactor are
// the panel totals. Kwh comes from the energy command only.
struct PanelReadings {
    static constexpr int kPhases = 3;
    static constexpr int kFlags = 3;
    static constexpr int kAlarmCount = 4;

    float Vln[kPhases] = {};
    float Vll[kPhases] = {};
    float VCrestFactor[kPhases] = {};
    float VThd[kPhases] = {};
    float HeadValue = 0;
    bool HeadFlag = false;
    BranchReadings MainFeed;
    uint8_t PanelFlags[kFlags] = {};     // [0]: panel indication
    AlarmState PanelAlarms[kAlarmCount]; // [0] over-voltage, [1] under-voltage
    float Kwh = 0;
};
