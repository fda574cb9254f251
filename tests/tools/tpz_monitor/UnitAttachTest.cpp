#include "UnitAttach.h"
#include "SimFixture.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <string>

using namespace tpz_monitor;
using namespace tpz_common;

namespace {

using AttachTest = SimKtpzFixture;

TEST_F(AttachTest, CustomerAlarmCaptions)
{
    unit_.SetConfig(SampleTpzUnitConfig());
    std::array<std::string, 5> captions = {
        "CUSTOMER #1:", "CUSTOMER #2:", "CUSTOMER #3:", "CUSTOMER #4:", "CUSTOMER #5:"};
    const auto resourceCaptions = captions;
    TpzUnitConfig config;
    unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(1));
    EXPECT_FALSE(ReadCustomerAlarmCaptions(link_, config, captions));
    EXPECT_EQ(captions, resourceCaptions);

    EXPECT_TRUE(ReadCustomerAlarmCaptions(link_, config, captions));
    EXPECT_EQ(captions, (std::array<std::string, 5>{"DOOR 1:", "DOOR 2:", "DOOR 3:", "DOOR 4:", "DOOR 5:"}));
    EXPECT_EQ(config.UnitName, "TAVREL KTPZ");
}

TEST(AttachTextTest, FirmwareStatusLineAndAboutTexts)
{
    TargetInfo info;
    EXPECT_EQ(InitialStatusLine(info), "KTPZ Firmware Version: ");
    EXPECT_EQ(AboutFirmwareText(info), "Not Connected");
    EXPECT_EQ(AboutSchemaText(info), "1");

    info.connected = true;
    info.schemaVersion = 5;
    info.firmwareVersion = "KTPZ V05.001 B35";
    EXPECT_EQ(InitialStatusLine(info), "KTPZ Firmware Version: KTPZ V05.001 B35");
    EXPECT_EQ(AboutFirmwareText(info), "Firmware Ver: KTPZ V05.001 B35");
    EXPECT_EQ(AboutSchemaText(info), "5");

    info.schemaVersion = 4;
    info.firmwareBuild = 34;
    EXPECT_EQ(AboutFirmwareText(info), "Firmware Ver: Build 34");
}

} // namespace
