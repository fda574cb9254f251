// The standard CT set of a rating and whether the fields use it.
#include "StandardCts.h"

#include "ConfigFields.h"

#include <gtest/gtest.h>

using namespace tpz_config;

namespace {

// Only the rating is set, so UsesStandardCts compares it against default ratios.
ConfigFields Rated(unsigned kva, unsigned volts)
{
    ConfigFields f;
    f.kva = kva;
    f.volts = volts;
    return f;
}

TEST(StandardCts, PhasesAndNeutralTakeTheRatingGroundItsOwn)
{
    struct Case {
        unsigned volts, kva;
        unsigned rating, groundOverCurrent;
    };
    // 208 V, 225 kVA gives 2000 with a ground alarm of 10 (the 150–299 step). 480 V, 300 kVA gives
    // 1000 and 15. 0 V, 20 kVA gives 100 and 5. 1201 kVA at 600 V gives 4000 and 25.
    const Case cases[] = {{208, 225, 2000, 10}, {480, 300, 1000, 15}, {0, 20, 100, 5}, {600, 1201, 4000, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volts) + " V, " + std::to_string(c.kva) + " kVA");
        const StandardCts standard = StandardCtsFor(c.volts, c.kva);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(standard.primary[i], c.rating);
        // The ground CT's primary is 100 whatever the rating.
        EXPECT_EQ(standard.primary[CtRules::kGround], 100u);
        for (unsigned secondary : standard.secondary)
            EXPECT_EQ(secondary, 1u);
        EXPECT_EQ(standard.groundOverCurrent, c.groundOverCurrent);
    }
}

// Selecting gives the standard set, and any one ratio off it is told.
TEST(StandardCts, EveryRatioCounts)
{
    ConfigFields fields = Rated(225, 208);
    fields.unitName = "KEPT";
    fields.groundOverCurrent = 33;
    EXPECT_FALSE(UsesStandardCts(fields));
    SelectStandardCts(fields);
    EXPECT_TRUE(UsesStandardCts(fields));
    EXPECT_EQ(fields.ctPrimary[0], 2000u);
    EXPECT_EQ(fields.ctPrimary[CtRules::kGround], 100u);
    EXPECT_EQ(fields.unitName, "KEPT");
    EXPECT_EQ(fields.groundOverCurrent, 33u) << "the alarm is no CT ratio";

    for (int i = 0; i < CtRules::kCtCount; ++i) {
        for (bool secondary : {false, true}) {
            ConfigFields off = fields;
            (secondary ? off.ctSecondary : off.ctPrimary)[i] += 1;
            EXPECT_FALSE(UsesStandardCts(off)) << "CT " << i << (secondary ? " secondary" : " primary");
        }
    }
    // Another rating makes the same ratios non-standard.
    fields.kva = 10;
    EXPECT_FALSE(UsesStandardCts(fields));
}

} // namespace
