/*
 * Checks the text FirmwareText builds. Without a connection it is "Not Connected" whatever the
 * label. Schemas below 5 show the build number after the label, and schema 5 and above show the
 * version string.
 */
#include "FirmwareText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    bool connected;
    uint16_t schema;
    const char* label;
    const char* expected;
};

TEST(FirmwareText, BuildBelowSchemaFiveVersionFromIt)
{
    static const Case cases[] = {
        {false, 5, "Firmware Ver: ", "Not Connected"},
        {false, 3, "", "Not Connected"},
        {true, 1, "Firmware Ver: ", "Firmware Ver: Build 34"},
        {true, 4, "", "Build 34"},
        {true, 5, "Firmware Ver: ", "Firmware Ver: KTPZ V05.001 B35"},
        {true, 6, "", "KTPZ V05.001 B35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirmwareText(c.connected, c.schema, 34, "KTPZ V05.001 B35", c.label), c.expected)
            << "schema " << c.schema << (c.connected ? "" : ", not connected");
}

} // namespace
