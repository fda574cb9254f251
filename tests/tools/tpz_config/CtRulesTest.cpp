/*
 * Checks CtRules against fixed numbers: the nominal current of a kVA and voltage rating and how 16
 * bits store it, the five auto-zero currents derived from it, whether the unit still accepts that
 * current, and the step tables for a standard CT rating and a ground over-current alarm. Each
 * failing case names its inputs.
 */
#include "CtRules.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace tpz_config;

namespace {

TEST(CtRules, NominalCurrentAndAutoZeroOfTheDemoRating)
{
    uint16_t nominal = CtRules::NominalCurrent(225, 208);
    EXPECT_EQ(nominal, 624); // 624.52 truncated
    float autoZero[CtRules::kCtCount];
    CtRules::AutoZeroCurrents(nominal, autoZero);
    // The first three are one hundredth of 624; the fourth is 624 × 0.0175 = 10.92.
    EXPECT_FLOAT_EQ(autoZero[0], 6.24f);
    EXPECT_FLOAT_EQ(autoZero[1], 6.24f);
    EXPECT_FLOAT_EQ(autoZero[2], 6.24f);
    EXPECT_FLOAT_EQ(autoZero[3], 10.92f);
    EXPECT_FLOAT_EQ(autoZero[4], 0.25f);
}

TEST(CtRules, NominalCurrentEdges)
{
    struct Case {
        unsigned kva, volts;
        uint16_t expected;
    };
    // 66615 − 65536 = 1079: the stored value wraps, and a zero rating or zero volts stores 0.
    const Case cases[] = {
        {0, 0, 0},                           // undefined
        {100, 0, 0},                         // infinite
        {0, 208, 0},        {4000000, 1, 0}, // beyond a signed 32-bit integer
        {24000, 208, 1079},                  // 66615 A keeps its low 16 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(CtRules::NominalCurrent(c.kva, c.volts), c.expected) << c.kva << " kVA, " << c.volts << " V";
    EXPECT_TRUE(std::isinf(CtRules::NominalCurrentExact(100, 0)));
}

// The unit stores the current truncated: 57142 A (neutral auto-zero
// 999.985 A) is the last it takes.
TEST(CtRules, NominalCurrentFitsUpToTheLastAutoZeroTheUnitTakes)
{
    struct Case {
        unsigned kva, volts;
        bool fits;
    };
    // 57142 × 0.0175 = 999.985, while 57143 would give 1000.0025, so 57143.97 A no longer fits.
    const Case cases[] = {
        {47509, 480, true},  // 57142.77 A
        {47510, 480, false}, // 57143.97 A
        {65535, 0, true},    // infinite, stored as 0
        {0, 0, true},        // undefined, stored as 0
        {225, 208, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CtRules::NominalCurrentFits(c.kva, c.volts), c.fits) << c.kva << " kVA, " << c.volts << " V";
}

TEST(CtRules, StandardRatingAtTheBandAndKvaBoundaries)
{
    struct Case {
        int volts, kva, rating;
    };
    // Each pair straddles a step: below 400 V, 20 kVA takes 100 and 21 takes 200. At 400, 480 and
    // 575 V a new band starts with its steps at higher kVA, and 0 or −1 V falls in the lowest
    // band.
    const Case cases[] = {
        {0, 20, 100},     {399, 20, 100},   {399, 21, 200},    {399, 40, 200},    {399, 100, 500},  {399, 200, 1000},
        {399, 400, 2000}, {399, 401, 4000}, {400, 40, 100},    {400, 41, 200},    {479, 800, 2000}, {479, 801, 4000},
        {480, 50, 100},   {480, 240, 500},  {574, 55, 200},    {574, 950, 2000},  {574, 951, 4000}, {575, 55, 100},
        {575, 60, 100},   {575, 61, 200},   {575, 1200, 2000}, {575, 1201, 4000}, {208, 225, 2000}, {-1, 5, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CtRules::StandardCTRating(c.volts, c.kva), c.rating) << c.volts << " V, " << c.kva << " kVA";
}

TEST(CtRules, StandardGroundOverCurrentSteps)
{
    struct Case {
        unsigned kva, amps;
    };
    // Steps at 150, 300, 450 and 800 kVA raise the alarm by 5 A, from 5 up to 25.
    const Case cases[] = {{0, 5},    {149, 5},  {150, 10}, {299, 10}, {300, 15},
                          {449, 15}, {450, 20}, {799, 20}, {800, 25}, {65535, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(CtRules::StandardGroundOverCurrent(c.kva), c.amps) << c.kva << " kVA";
}

} // namespace
