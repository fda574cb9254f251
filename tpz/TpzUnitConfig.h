#pragma once

#include <cstdint>
#include <string>

class Buffer;

// One current-transformer entry of the KTPZ configuration. On the wire the
// entry carries AutoZero before Flag (15 bytes); the record keeps this order.
struct TpzCtConfig {
    static constexpr int kWireSize = 15;

    uint16_t Primary = 0;   // CT primary current, A
    uint16_t Secondary = 0; // CT secondary current, A
    uint16_t Word2 = 0;     // carried as read
    uint16_t Word3 = 0;     // carried as read
    uint16_t Word4 = 0;     // carried as read
    bool Flag = false;      // carried as read
    float AutoZero = 0.0f;  // auto-zero current of the channel, A
};

// The KTPZ configuration record (command 32 reads it, command 33 writes it).
// A plain value: construction gives empty texts and zero numbers, copying
// copies every field, LocalValue included.
struct TpzUnitConfig {
    static constexpr int kCtCount = 5; // X, Y, Z, neutral, ground
    static constexpr int kValueCount = 11;
    static constexpr int kThresholdCount = 8;
    static constexpr int kAlarmNameCount = 5; // customer alarms 1 to 5
    // Wire size without the ten texts; each text adds 2 bytes plus its length.
    static constexpr int kFixedWireSize = 141;

    // Indexes into Thresholds.
    enum Threshold {
        kOverVoltage = 0,        // percent above nominal
        kUnderVoltage = 1,       // percent below nominal
        kPhaseOverCurrent = 2,   // percent of nominal
        kNeutralOverCurrent = 3, // percent of nominal
        kGroundOverCurrent = 4,  // A
        kFrequencyDeviation = 5, // tenths of a hertz
        kVoltageThd = 6,         // percent
        kHysteresis = 7,         // seconds
    };

    int32_t LocalValue = 0; // kept by assignment only; never on the wire
    std::string UnitName;
    std::string ModelNo;
    std::string SerialNo;
    std::string SiteId;
    std::string TagNo;
    uint16_t KvaRating = 0;      // kVA
    uint16_t NominalVolts = 0;   // V
    uint16_t NominalCurrent = 0; // A
    TpzCtConfig Cts[kCtCount];
    float Values[kValueCount] = {};
    uint16_t Thresholds[kThresholdCount] = {};
    std::string AlarmNames[kAlarmNameCount];
};

// Wire form of one CT entry. Put is true when everything fitted, Get when the
// buffer did not run short.
bool PutTpzCtConfig(Buffer& buffer, const TpzCtConfig& ct);
bool GetTpzCtConfig(Buffer& buffer, TpzCtConfig& ct);

// Wire form of the whole record (command 33 request after the command byte,
// command 32 reply after the status byte). Get reads in wire order and fills
// every field it reaches; fields after a shortfall become 0 or empty; bytes
// after the record are ignored.
bool PutTpzUnitConfig(Buffer& buffer, const TpzUnitConfig& config);
bool GetTpzUnitConfig(Buffer& buffer, TpzUnitConfig& config);
