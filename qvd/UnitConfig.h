#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class Buffer;

// Unit record of a QVDF configuration (schemas 4 and 5). Byte form: 81 + L.
struct UnitConfig {
    std::string UnitName;
    uint16_t UnitAddr = 0;
    bool CrossConfig = false;
    uint32_t BaudRate = 9600;
    // Held in memory only: not in the byte form, not reset, not dumped.
    uint16_t Protocol = 0;
    uint16_t Parity = 0;
    std::array<uint16_t, 35> Unused{};

    UnitConfig() { Reset(); }
    void Reset();
    void Dump(FILE* f) const;
};

bool PutUnitConfig(Buffer& buffer, const UnitConfig& record);
bool GetUnitConfig(Buffer& buffer, UnitConfig& record);
