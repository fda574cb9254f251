#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class Buffer;

// A subfeed, and the main feed of a panel. Byte form: 34 + L; the three
// placement fields travel as Position, Poles, Placement.
struct SubfeedConfig {
    enum : uint16_t { kMainFeed = 0, kInPanel = 1, kAuxiliary = 2 };

    std::string Name;
    uint16_t Rating = 0;
    uint16_t Placement = 0; // kMainFeed, kInPanel or kAuxiliary
    uint16_t Position = 0;  // in panel 1..84, auxiliary 1..16, main feed 1
    uint16_t Poles = 0;
    uint16_t OverCurrentAlarm = 0;
    uint16_t OverCurrentWarning = 0;
    uint16_t NeutralOverCurrent = 0;
    uint16_t GroundOverCurrent = 0;
    uint16_t Hysteresis = 0;
    std::array<uint16_t, 6> Ct{}; // X, Y, Z, N, G, second G; 127 for none
    // The word that ends the record; kept and written back unchanged.
    uint16_t Reserved = 0;

    SubfeedConfig() { Reset(); }
    void Reset();
    // One line without a prefix.
    void Dump(FILE* f) const;
};

bool PutSubfeedConfig(Buffer& buffer, const SubfeedConfig& record);
bool GetSubfeedConfig(Buffer& buffer, SubfeedConfig& record);
