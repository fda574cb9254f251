#include "SimFixture.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitAttach.h"

#include <string>

namespace {

using AttachTest = SimKtpzFixture;

// The attach steps' pauses, shortened: the tests count requests.
const AttachPauses kShortPauses{1, 1};

TEST_F(AttachTest, IdentityBySchemaVersion)
{
    struct Case {
        const char* name;
        uint16_t schema;
        const char* versionText; // schema 5 or later
        const char* firmwareName; // below 5
        uint16_t build, hardwareType;
        IdentityCheck::Result result;
        const char* message;
    } cases[] = {
        {"version text names the model", 5, "KTPZ V05.001 B35", "", 0, 0, IdentityCheck::kKtpz, ""},
        {"later schema", 7, "MAIN KTPZ-2", "", 0, 0, IdentityCheck::kKtpz, ""},
        {"another device's text", 5, "QVDF V05.001", "", 0, 0, IdentityCheck::kWrongVersionText,
         "The attached device has an unknown hardware type: QVDF V05.001\n\nThis tool only works with KTPZ"},
        {"model name in lower case", 5, "ktpz v05", "", 0, 0, IdentityCheck::kWrongVersionText,
         "The attached device has an unknown hardware type: ktpz v05\n\nThis tool only works with KTPZ"},
        {"build 34", 4, "", "KTPZ MAIN", 34, 7, IdentityCheck::kKtpz, ""},
        {"build 35", 3, "", "BOOT KTPZ", 35, 7, IdentityCheck::kKtpz, ""},
        {"another device's name", 4, "", "QVDF MAIN", 40, 9, IdentityCheck::kWrongHardwareType,
         "The attached device has an unknown hardware type: 9\n\nThis tool only works with KTPZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.SetSchemaVersion(c.schema);
        unit_.SetFirmwareVersion(c.versionText);
        unit_.SetFirmwareInfo(c.firmwareName, c.build, c.hardwareType);
        TargetInfo info;
        const IdentityCheck check = CheckIdentity(link_, info);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.IsKtpz(), c.result == IdentityCheck::kKtpz);
        EXPECT_EQ(check.Message(), c.message);
        EXPECT_EQ(info.schemaVersion, c.schema);
        EXPECT_EQ(info.firmwareBuild, c.schema < 5 ? c.build : 0);
    }
}

// Retries: the schema version gets 11 requests, the version text 10 tries;
// the identification of an older unit is refused at its first failure.
TEST_F(AttachTest, RetriesAndRefusals)
{
    struct Case {
        const char* name;
        uint16_t schema;
        int command;
        int refusals;
        IdentityCheck::Result result;
        int firmwareRequests;
        const char* message;
    } cases[] = {
        {"schema at the eleventh request", 5, TpzUser::kGetSchemaVersion, 10, IdentityCheck::kKtpz, 1, ""},
        {"schema never read", 5, TpzUser::kGetSchemaVersion, 11, IdentityCheck::kNoSchema, 0,
         "Could not attach to an KTPZ unit"},
        {"version text at the tenth try", 5, TpzUser::kGetFirmware, 9, IdentityCheck::kKtpz, 10, ""},
        {"version text never read", 5, TpzUser::kGetFirmware, 10, IdentityCheck::kNoVersionText, 10,
         "Could not attach to an KTPZ unit"},
        {"older unit's identification refused", 4, TpzUser::kGetFirmware, 1, IdentityCheck::kNoFirmwareInfo, 1,
         "The attached device has an unknown hardware type: ?\n\nThis tool only works with KTPZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit_.ClearFaults();
        unit_.ClearLog();
        unit_.SetSchemaVersion(c.schema);
        unit_.SetFirmwareInfo("KTPZ", 35, 3);
        unit_.InjectFaults(c.command, Refuse(c.refusals));
        TargetInfo info;
        const IdentityCheck check = CheckIdentity(link_, info, kShortPauses);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.Message(), c.message);
        EXPECT_EQ(Sent(TpzUser::kGetFirmware), c.firmwareRequests);
        EXPECT_EQ(Sent(TpzUser::kGetSchemaVersion),
                  c.command == TpzUser::kGetSchemaVersion ? std::min(c.refusals + 1, 11) : 1);
    }
}

TEST_F(AttachTest, PingsAfterTheIdentityCheck)
{
    TargetInfo info;
    unit_.InjectFaults(TpzUser::kGetRunState, Refuse(4));
    EXPECT_TRUE(PingAttachedUnit(link_, info, kShortPauses));
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(Sent(TpzUser::kGetRunState), 5);

    TargetInfo second;
    unit_.InjectFaults(TpzUser::kGetRunState, Refuse(5));
    EXPECT_FALSE(PingAttachedUnit(link_, second, kShortPauses));
    EXPECT_FALSE(second.connected);
    EXPECT_EQ(Sent(TpzUser::kGetRunState), 10);
}

TEST_F(AttachTest, PortSettings)
{
    EXPECT_TRUE(CanReadPortSettings(link_));
    unit_.InjectFaults(TpzUser::kReadPortSettings, Refuse(1));
    EXPECT_FALSE(CanReadPortSettings(link_));
}

// A failed configuration read is accepted from units below build 35 (and
// from units whose build is unknown); from build 35 on the user is asked.
TEST_F(AttachTest, ConfigurationReadByBuild)
{
    unit_.SetConfig(SampleTpzUnitConfig());
    struct Case {
        uint16_t build;
        bool refused;
        ConfigRead result;
    } cases[] = {
        {34, true, ConfigRead::kAccepted}, {35, true, ConfigRead::kFailed}, {0, true, ConfigRead::kAccepted},
        {36, true, ConfigRead::kFailed},   {35, false, ConfigRead::kRead},  {34, false, ConfigRead::kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        unit_.ClearFaults();
        if (c.refused)
            unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(1));
        TargetInfo info;
        info.firmwareBuild = c.build;
        TpzUnitConfig config;
        EXPECT_EQ(ReadUnitConfiguration(link_, info, config), c.result);
        EXPECT_EQ(config.AlarmNames[4], c.refused ? "" : "DOOR 5");
    }
}

TEST_F(AttachTest, CustomerAlarmCaptions)
{
    unit_.SetConfig(SampleTpzUnitConfig());
    std::array<std::string, 5> captions = {"CUSTOMER #1:", "CUSTOMER #2:", "CUSTOMER #3:", "CUSTOMER #4:",
                                           "CUSTOMER #5:"};
    const auto resourceCaptions = captions;
    TpzUnitConfig config;
    unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(1));
    EXPECT_FALSE(ReadCustomerAlarmCaptions(link_, config, captions));
    EXPECT_EQ(captions, resourceCaptions);

    EXPECT_TRUE(ReadCustomerAlarmCaptions(link_, config, captions));
    EXPECT_EQ(captions, (std::array<std::string, 5>{"DOOR 1:", "DOOR 2:", "DOOR 3:", "DOOR 4:", "DOOR 5:"}));
    EXPECT_EQ(config.UnitName, "TAVREL KTPZ");
}

TEST_F(AttachTest, FirmwareStatusLineAndAboutTexts)
{
    TargetInfo info;
    EXPECT_EQ(InitialStatusLine(info), "KTPZ Firmware Version: ");
    EXPECT_EQ(AboutFirmwareText(info), "Not Connected");
    EXPECT_EQ(AboutSchemaText(info), "1");

    info.connected = true;
    info.schemaVersion = 5;
    std::string status = "before";
    EXPECT_TRUE(ReadFirmwareStatus(link_, info, status));
    EXPECT_EQ(status, "KTPZ Firmware Version: KTPZ V05.001 B35");
    EXPECT_EQ(AboutFirmwareText(info), "Firmware Ver: KTPZ V05.001 B35");
    EXPECT_EQ(AboutSchemaText(info), "5");

    unit_.SetSchemaVersion(4);
    unit_.SetFirmwareInfo("KTPZ MAIN", 34, 7, 11, 12);
    info.schemaVersion = 4;
    unit_.InjectFaults(TpzUser::kGetFirmware, Refuse(9));
    EXPECT_TRUE(ReadFirmwareStatus(link_, info, status));
    EXPECT_EQ(status, "KTPZ Firmware Build: 34");
    EXPECT_EQ(info.firmwareName, "KTPZ MAIN");
    EXPECT_EQ(info.hardwareType, 7);
    EXPECT_EQ(info.firmwareWord1, 11);
    EXPECT_EQ(info.firmwareWord2, 12);
    EXPECT_EQ(AboutFirmwareText(info), "Firmware Ver: Build 34");

    unit_.InjectFaults(TpzUser::kGetFirmware, Refuse(10));
    status = "kept";
    EXPECT_FALSE(ReadFirmwareStatus(link_, info, status));
    EXPECT_EQ(status, "kept");
}

} // namespace
