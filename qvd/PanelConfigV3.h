#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "SubfeedConfigV3.h"

class Buffer;

// Panel record of schema 3 with its mains settings and main feed.
// Byte form: 64 + L1 + L2 + L3 + Lm.
struct PanelConfigV3 {
    std::string PanelName;
    std::string Password1;
    std::string Password2;
    uint16_t Reserved1 = 0;
    uint16_t Reserved2 = 0;
    uint16_t Reserved3 = 0;
    uint16_t Reserved4 = 0;
    uint16_t Reserved5 = 0;
    uint16_t Layout = 0;
    uint16_t BreakerCnt = 0; // 0..42 in a sound record
    uint16_t SubfeedCnt = 0; // 0..8 in a sound record
    uint16_t MainVoltageRating = 0;
    uint16_t OverVoltageSetpoint = 0;
    uint16_t UnderVoltageSetpoint = 0;
    uint16_t NominalFrequency = 0;
    uint16_t OverFrequencySetpoint = 0;
    uint16_t UnderFrequencySetpoint = 0;
    SubfeedConfigV3 MainFeed;

    // The panel lines, ending with the main feed line. Passwords are masked.
    void Dump(FILE* f) const;
};

bool PutPanelConfigV3(Buffer& buffer, const PanelConfigV3& record);
bool GetPanelConfigV3(Buffer& buffer, PanelConfigV3& record);
