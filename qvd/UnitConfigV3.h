#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class Buffer;

// Unit record of schema 3: scale factors instead of port settings.
// Byte form: 80 + L.
struct UnitConfigV3 {
    std::string UnitName;
    uint16_t GzpAddr = 0;
    float AdcFactor = 0.0f;
    float VScaleFactor = 0.0f;
    std::array<float, 16> IScaleFactor{};
    float IGainFactor = 0.0f;

    void Dump(FILE* f) const;
};

bool PutUnitConfigV3(Buffer& buffer, const UnitConfigV3& record);
bool GetUnitConfigV3(Buffer& buffer, UnitConfigV3& record);
