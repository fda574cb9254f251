#pragma once

#include <array>

#include "BreakerConfig.h"
#include "PanelConfigV3.h"
#include "SubfeedConfigV3.h"

constexpr int kMaxBreakersV3 = 42;
constexpr int kMaxSubfeedsV3 = 8;

// One panel of a schema-3 configuration.
struct PanelBlockV3 {
    PanelConfigV3 Panel;
    std::array<BreakerConfig, kMaxBreakersV3> Breakers;
    std::array<SubfeedConfigV3, kMaxSubfeedsV3> Subfeeds;

    // True when the counts fit the record arrays.
    bool CountsFit() const;
};
