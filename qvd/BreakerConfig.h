#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class Buffer;

// One branch breaker of one to three poles. Byte form: 22 + L, the same in
// schema 3 and schemas 4/5.
struct BreakerConfig {
    std::string Name;
    uint16_t Rating = 0;
    uint16_t Position = 0;        // first position, 1-based
    uint16_t Poles = 0;           // 1..3
    std::array<uint16_t, 3> Ct{}; // per pole; 127 for none and unused poles
    uint16_t OverCurrentAlarm = 0;
    uint16_t OverCurrentWarning = 0;
    uint16_t UnderCurrentAlarm = 0;
    uint16_t Hysteresis = 0;

    BreakerConfig() { Reset(); }
    void Reset();
    // One line without a prefix; the schema-3 dump uses the same line.
    void Dump(FILE* f) const;
    void DumpV3(FILE* f) const { Dump(f); }
};

bool PutBreakerConfig(Buffer& buffer, const BreakerConfig& record);
bool GetBreakerConfig(Buffer& buffer, BreakerConfig& record);
bool PutBreakerConfigV3(Buffer& buffer, const BreakerConfig& record);
bool GetBreakerConfigV3(Buffer& buffer, BreakerConfig& record);
