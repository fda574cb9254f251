/*
 * Computes a unit's rating figures from kVA and volts. These are the exact and stored nominal
 * current, whether its auto-zero currents fit, the per-CT auto-zero currents, and the standard CT
 * and ground alarm. The static assertion ties kMaxNominalCurrent to kMaxAutoZero through the
 * neutral's 1.75 %.
 */
#include "CtRules.h"

#include <cmath>
#include <cstdint>

namespace tpz_config {

namespace CtRules {

// 57142 × 0.0175 = 999.985, which fits within 1000, while 57143 × 0.0175 = 1000.0025 does not.
static_assert(kMaxNominalCurrent * 0.0175 <= kMaxAutoZero && (kMaxNominalCurrent + 1) * 0.0175 > kMaxAutoZero,
              "the largest nominal current whose neutral auto-zero current the unit takes");

double NominalCurrentExact(unsigned kva, unsigned volts)
{
    return (double(kva) * 1000.0) / ((double(volts) / 1.732) * 3.0);
}

uint16_t NominalCurrent(unsigned kva, unsigned volts)
{
    double exact = NominalCurrentExact(kva, volts);
    // A value outside the int32 range would make the cast undefined, so it gives 0. Otherwise the
    // int32 step truncates and the uint16 step keeps the low 16 bits.
    if (!std::isfinite(exact) || exact >= 2147483648.0 || exact <= -2147483649.0)
        return 0;
    return static_cast<uint16_t>(static_cast<int32_t>(exact));
}

bool NominalCurrentFits(unsigned kva, unsigned volts)
{
    // The unit takes the current truncated, and its auto-zero currents are
    // those of the truncated value.
    const double exact = NominalCurrentExact(kva, volts);
    // A value that is not finite (volts 0) passes, because NominalCurrent stores 0 for it.
    return !std::isfinite(exact) || std::trunc(exact) <= kMaxNominalCurrent;
}

void AutoZeroCurrents(uint16_t nominalCurrent, float (&autoZero)[kCtCount])
{
    // Indices 0 to 2 are X, Y and Z.
    for (int i = 0; i < 3; ++i)
        autoZero[i] = static_cast<float>(nominalCurrent * 0.01);
    autoZero[3] = static_cast<float>(nominalCurrent * 0.0175);
    autoZero[kGround] = kGroundAutoZero;
}

int StandardCTRating(int volts, int kva)
{
    // The kVA limits of the 100, 200, 500, 1000 and 2000 A CTs per voltage band.
    struct Band {
        int belowVolts;
        int limits[5];
    };
    static const Band bands[] = {
        {400, {20, 40, 100, 200, 400}},
        {480, {40, 80, 200, 400, 800}},
        {575, {50, 100, 240, 470, 950}},
        {INT32_MAX, {60, 120, 300, 600, 1200}},
    };
    static const int ratings[] = {100, 200, 500, 1000, 2000};
    for (const Band& band : bands) {
        // The first band whose bound is above volts is used, and the last band takes every
        // remaining voltage. For example, 480 V and 225 kVA skip the first two bands, and the 575
        // band gives 500 A because 225 ≤ 240.
        if (volts >= band.belowVolts && band.belowVolts != INT32_MAX)
            continue;
        for (int i = 0; i < 5; ++i)
            if (kva <= band.limits[i])
                return ratings[i];
        // A kVA above the band's largest limit gives 4000 A.
        return 4000;
    }
    return 4000;
}

unsigned StandardGroundOverCurrent(unsigned kva)
{
    // The bounds are exclusive, so 150 kVA already gives 10 A.
    if (kva < 150)
        return 5;
    if (kva < 300)
        return 10;
    if (kva < 450)
        return 15;
    if (kva < 800)
        return 20;
    return 25;
}

} // namespace CtRules

} // namespace tpz_config
