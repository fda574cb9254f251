/*
 * Checks attaching to a simulated KTPZ unit: the customer alarm captions read from the unit's
 * configuration record, and the firmware line shown before and after a unit is known; unit_ and
 * link_ come from the fixture.
 */
#include "UnitAttach.h"
#include "SimFixture.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <string>

using namespace tpz_monitor;

namespace {

using AttachTest = SimKtpzFixture;

TEST_F(AttachTest, CustomerAlarmCaptions)
{
    unit_.SetConfig(SampleTpzUnitConfig());
    std::array<std::string, 5> captions = {
        "CUSTOMER #1:", "CUSTOMER #2:", "CUSTOMER #3:", "CUSTOMER #4:", "CUSTOMER #5:"};
    const auto resourceCaptions = captions;
    TpzUnitConfig config;
    // One refused read makes the call fail and leaves the captions exactly as they were.
    unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(1));
    EXPECT_FALSE(ReadCustomerAlarmCaptions(link_, config, captions));
    EXPECT_EQ(captions, resourceCaptions);

    EXPECT_TRUE(ReadCustomerAlarmCaptions(link_, config, captions));
    // The captions come from the sample record's AlarmNames with a colon added, and the call also
    // fills config.
    EXPECT_EQ(captions, (std::array<std::string, 5>{"DOOR 1:", "DOOR 2:", "DOOR 3:", "DOOR 4:", "DOOR 5:"}));
    EXPECT_EQ(config.UnitName, "TAVREL KTPZ");
}

TEST(AttachTextTest, FirmwareStatusLine)
{
    program_common::TargetInfo info;
    EXPECT_EQ(InitialStatusLine(info), "KTPZ Firmware Version: ");

    info.connected = true;
    info.schema = 5;
    info.firmwareVersion = "KTPZ V05.001 B35";
    EXPECT_EQ(InitialStatusLine(info), "KTPZ Firmware Version: KTPZ V05.001 B35");
}

} // namespace
