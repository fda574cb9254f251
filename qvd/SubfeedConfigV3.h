#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class Buffer;

// Subfeed (and main feed) record of schema 3: no placement, no hysteresis.
// Byte form: 30 + L, ending with a reserved word kept unchanged.
struct SubfeedConfigV3 {
    std::string Name;
    uint16_t Rating = 0;
    uint16_t Position = 0;
    uint16_t Poles = 0;
    uint16_t OverCurrentAlarm = 0;
    uint16_t OverCurrentWarning = 0;
    uint16_t NeutralOverCurrent = 0;
    uint16_t GroundOverCurrent = 0;
    std::array<uint16_t, 6> Ct{127, 127, 127, 127, 127, 127};
    uint16_t Reserved = 0;

    // One line without a prefix.
    void Dump(FILE* f) const;
};

bool PutSubfeedConfigV3(Buffer& buffer, const SubfeedConfigV3& record);
bool GetSubfeedConfigV3(Buffer& buffer, SubfeedConfigV3& record);
