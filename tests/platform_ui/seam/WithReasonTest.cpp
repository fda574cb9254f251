// A failure's text and its reason: always exactly one empty line between,
// whether or not the text already ends its line.
#include "WithReason.h"

#include <gtest/gtest.h>

namespace {

TEST(WithReasonTest, OneEmptyLineBetweenTextAndReason)
{
    const struct {
        const char* text;
        const char* reason;
        const char* shown;
    } cases[] = {
        {"Failed to restart the unit", "The unit did not answer in time.",
         "Failed to restart the unit\n\nThe unit did not answer in time."},
        {"Could not open COM5\n", "COM5 is in use by another program.",
         "Could not open COM5\n\nCOM5 is in use by another program."},
        {"Could not open COM5\n", "", "Could not open COM5\n"},
        {"Failed to restart the unit", "", "Failed to restart the unit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithReason(c.text, c.reason), c.shown);
    }
}

} // namespace
