#pragma once

#include "CtRules.h"

namespace tpz_config {

struct ConfigFields;

// The standard CT set for a kVA and voltage combination: the rating of
// CtRules::StandardCTRating for X, Y, Z and neutral, 100 A for ground, every
// secondary 1; with it the standard ground over-current alarm.
struct StandardCts {
    unsigned primary[CtRules::kCtCount] = {};
    unsigned secondary[CtRules::kCtCount] = {};
    unsigned groundOverCurrent = 0; // amperes
};

StandardCts StandardCtsFor(unsigned volts, unsigned kva);
// True when all five ratios of the fields are those of the fields' kVA and
// volts.
bool UsesStandardCts(const ConfigFields& fields);
// The fields' five ratios become the standard ones of their kVA and volts.
void SelectStandardCts(ConfigFields& fields);

} // namespace tpz_config
