#pragma once

#include <cstdint>

#include "SubfeedConfig.h"

// Mains settings and main feed of a panel; travels inside the panel record.
struct MainsConfig {
    uint16_t MainVoltageRating = 0;
    uint16_t OverVoltageSetpoint = 0;
    uint16_t UnderVoltageSetpoint = 0;
    uint16_t NominalFrequency = 0;
    uint16_t OverFrequencySetpoint = 0;
    uint16_t UnderFrequencySetpoint = 0;
    uint16_t HysteresisInterval = 0;
    SubfeedConfig MainFeed;

    MainsConfig() { Reset(); }
    void Reset();
};
