/*
 * Zeroes every mains word and resets the main feed; the constructor calls it.
 */
#include "MainsConfig.h"

void MainsConfig::Reset()
{
    MainVoltageRating = OverVoltageSetpoint = UnderVoltageSetpoint = 0;
    NominalFrequency = OverFrequencySetpoint = UnderFrequencySetpoint = 0;
    HysteresisInterval = 0;
    MainFeed.Reset();
}
