/*
 * Builds the standard CT set for a voltage and kVA from CtRules, then either compares the fields
 * against it or writes it into them. Both use the fields' own volts and kVA, so editing either one
 * can change which set counts as standard.
 */
#include "StandardCts.h"

#include "ConfigFields.h"

namespace tpz_config {

StandardCts StandardCtsFor(unsigned volts, unsigned kva)
{
    // The rating's bands compare signed; both values are 16-bit words.
    const unsigned rating = unsigned(CtRules::StandardCTRating(int(volts), int(kva)));
    StandardCts standard;
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        // Ground always takes 100 A, while X, Y, Z and neutral share the one rating.
        standard.primary[i] = i == CtRules::kGround ? unsigned(CtRules::kGroundStandardPrimary) : rating;
        standard.secondary[i] = 1;
    }
    standard.groundOverCurrent = CtRules::StandardGroundOverCurrent(kva);
    return standard;
}

bool UsesStandardCts(const ConfigFields& fields)
{
    const StandardCts standard = StandardCtsFor(fields.volts, fields.kva);
    // Secondaries count too, so a 2000:5 ratio is not standard even when 2000 is the standard
    // primary.
    for (int i = 0; i < CtRules::kCtCount; ++i)
        if (fields.ctPrimary[i] != standard.primary[i] || fields.ctSecondary[i] != standard.secondary[i])
            return false;
    return true;
}

void SelectStandardCts(ConfigFields& fields)
{
    const StandardCts standard = StandardCtsFor(fields.volts, fields.kva);
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        fields.ctPrimary[i] = standard.primary[i];
        fields.ctSecondary[i] = standard.secondary[i];
    }
}

} // namespace tpz_config
