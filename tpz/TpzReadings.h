#pragma once

#include <cstdint>

class Buffer;

// One current channel of a KTPZ readings record.
struct TpzCurrentReadings {
    double Rms = 0.0; // A
    double Thd = 0.0; // fraction (0.05 is 5 %)
    double CrestFactor = 0.0;
    double KFactor = 0.0;
    double Watts = 0.0;    // W
    double VoltAmps = 0.0; // VA
    double PowerFactor = 0.0;
};

// One alarm condition: bits 0, 1 and 2 hold its three flags in wire order
// (the monitor shows bit 2); the other bits are left as they were.
struct TpzAlarmEntry {
    static constexpr uint16_t kFlagMask = 0x0007;
    static constexpr uint16_t kShownFlag = 0x0004;

    uint16_t Flags = 0;
};

// One KTPZ readings record (command 132). Measured values arrive as 32-bit
// floats and are widened, except Totals, which stay 32-bit.
struct TpzReadings {
    static constexpr int kVoltageChannels = 6; // Va, Vb, Vc, Vx, Vy, Vz
    static constexpr int kCurrentChannels = 5; // Ix, Iy, Iz, In, Ig
    static constexpr int kTotals = 5;
    static constexpr int kAlarmCount = 15;
    static constexpr int kWireSize = 283;

    // Wire offsets after the status byte.
    static constexpr int kFrequencyOffset = 0;
    static constexpr int kFrequencyFlagOffset = 4;
    static constexpr int kVoltageOffset = 5; // + 12 per channel: Vln, Vll, VThd
    static constexpr int kTotalsOffset = 77; // + 4 per total
    static constexpr int kTailFlagOffset = 97;
    static constexpr int kAlarmOffset = 98;    // + 3 per alarm
    static constexpr int kCurrentOffset = 143; // + 28 per channel
    static constexpr int kCurrentWireSize = 28;

    // Indexes into Totals.
    enum Total { kLoadCurrent = 0, kLoadPercent = 1, kTotalWatts = 2, kTotalVoltAmps = 3, kTotalPowerFactor = 4 };
    // Indexes into Alarms.
    enum Alarm {
        kOverVoltage = 0,
        kUnderVoltage = 1,
        kFrequencyDeviation = 2,
        kOverTemperature = 3,
        kPhaseOverCurrent = 4,
        kPhaseRotation = 5,
        kPhaseLoss = 6,
        kNeutralOverCurrent = 7,
        kGroundOverCurrent = 8,
        kVoltageThd = 9,
        kCustomer1 = 10, // customer alarms 1 to 5 are 10 to 14
    };

    double Vln[kVoltageChannels] = {};  // V
    double Vll[kVoltageChannels] = {};  // V
    double VThd[kVoltageChannels] = {}; // fraction
    TpzCurrentReadings Currents[kCurrentChannels];
    double Frequency = 0.0; // Hz
    bool FrequencyFlag = false;
    float Totals[kTotals] = {};
    bool TailFlag = false;
    TpzAlarmEntry Alarms[kAlarmCount];
};

// Readers of the command 132 and 142 replies, positioned after the status
// byte. Each reads in wire order, fills what it reaches (0 after a
// shortfall) and is true when the buffer did not run short.
bool ParseTpzReadings(Buffer& buffer, TpzReadings& readings);
bool ParseTpzReadingsMain(Buffer& buffer, TpzReadings& readings);
bool ParseAlarmFlags(Buffer& buffer, TpzAlarmEntry& alarm);
bool ParseTpzCurrent(Buffer& buffer, TpzCurrentReadings& current);
bool ParseTpzEnergy(Buffer& buffer, float& kwh);
