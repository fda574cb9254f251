#pragma once

#include "BranchReadings.h"
#include "PanelReadings.h"

// Everything the unit reports about one panel: breaker k and subfeed k stand
// at index k; the configuration's counts say how many are in use.
struct PanelReadingsBlock {
    static constexpr int kBreakerCount = 84;
    static constexpr int kSubfeedCount = 16;

    PanelReadings Panel;
    BranchReadings Breakers[kBreakerCount];
    BranchReadings Subfeeds[kSubfeedCount];
};
