// TpzConfig's start-up road against the simulated KTPZ unit, the user's
// answers from a script: where each failure leads, and in what order the
// user is asked.
#include "ConfigStartup.h"
#include "ComPortTable.h"

#include "GzpLink.h"
#include "PortOpenFailure.h"
#include "PortSettings.h"
#include "ScriptConfigUi.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzConfigUi.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

using namespace tpz_config;
using program_common::TargetInfo;

namespace {

// The port the simulated unit is exported as; kMissingPort has no device behind it.
constexpr int kComPort = 14;
constexpr int kMissingPort = 29; // no unit is exported there

const char kExit[] = "? Are you sure you want to exit?";
// The unit here reports version "QVDF V05", as the "another device" case sets.
const char kNotKtpz[] =
    "! The attached device has an unknown hardware type: QVDF V05\n\nThis tool only works with KTPZ";
// Each failure after the identity check with why the unit's request failed.
const char kSilent[] = "! Could not communicate with the KTPZ\n\nThe unit refused the request.";
const char kNoPorts[] = "! Failed to read port configuration of attached unit\n\nThe unit refused the request.";
const char kRetryRead[] = "? Failed to extract configuration from attached unit.\n\nThe unit refused the request.";
const char kBlankNote[] =
    "! Failed to extract configuration from attached unit.\n\nThe unit refused the request.\n\nThe fields show empty "
    "values; they are not the unit's configuration.";

// Entries in log are "connect" for each connect dialog, a message text for each box, or a marker
// for how the window was shown. Texts starting with "?" are questions answered from answers; those
// starting with "!" are notices that take no answer.
struct StartupCase {
    const char* name;
    bool demo;
    uint16_t schema, build;
    const char* versionText;
    int command, refusals; // faults after the unit is up (0: none)
    // Ports chosen in successive connect dialogs; 0 closes the dialog without choosing.
    std::deque<int> ports;
    std::deque<bool> answers;
    ConfigStartup::Result result;
    bool connected; // stays set once a ping was answered
    std::vector<std::string> log;
};

class ConfigStartupTest : public ::testing::TestWithParam<StartupCase> {
protected:
    // Reset clears the shared TargetInfo, so connected starts false in every case.
    void SetUp() override
    {
        TargetInfo::Reset();
        PortSettings ports;
        // Address 7 is what the window must show once the unit is attached.
        ports.address = 7;
        unit_.SetPortSettings(ports);
        unit_.SetConfig(SampleTpzUnitConfig());
        ASSERT_TRUE(unit_.Start());
        unit_.ExportAs(kComPort);
    }

    SimKtpz unit_;
    GzpLink link_;
    ScriptConfigUi ui_;
};

TEST_P(ConfigStartupTest, LeadsWhereTheStepSays)
{
    const StartupCase& c = GetParam();
    unit_.SetSchemaVersion(c.schema);
    unit_.SetFirmwareVersion(c.versionText);
    // Below schema 5 the unit gives a name and build, and the status line shows the build; from 5
    // on it shows the version text.
    unit_.SetFirmwareInfo(c.schema < 5 ? "KTPZ-MAIN" : "", c.build, 3);
    if (c.refusals)
        unit_.InjectFaults(c.command, {.refuse = c.refusals});
    ui_.ports = c.ports;
    ui_.answers = c.answers;

    TargetInfo& info = TargetInfo::Current();
    EXPECT_EQ(ConfigStartup(link_, info, ui_, c.demo).Run(), c.result);
    EXPECT_EQ(ui_.log, c.log);
    // The run must neither wait nor show a box while waiting.
    EXPECT_EQ(ui_.waits, 0);
    EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    // A port is left open only for the unit the window shows.
    const bool shown = c.result == ConfigStartup::Result::kShown && !c.demo;
    EXPECT_EQ(link_.IsOpen(), shown);
    // After every dialog that chose a port the window is redrawn.
    int chosen = 0;
    for (int port : c.ports)
        chosen += port != 0;
    // Unused ports are all nonzero in these cases, so subtracting them leaves the chosen ports the
    // run used.
    EXPECT_EQ(ui_.redraws, chosen - int(ui_.ports.size()));
    if (c.demo) {
        // Demo mode must send the unit no command at all.
        EXPECT_TRUE(unit_.LoggedCommands().empty());
    }
    EXPECT_EQ(info.connected, c.connected);
    if (shown) {
        EXPECT_EQ(ui_.address, 7);
        EXPECT_EQ(ui_.status,
                  c.schema < 5 ? "KTPZ Firmware Build: " + std::to_string(c.build)
                               : "KTPZ Firmware Version: " + std::string(c.versionText));
    }
}

// Prints the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// Keeps only alphanumerics, since test parameter names may not contain spaces or punctuation.
std::string CaseName(const ::testing::TestParamInfo<StartupCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

using R = ConfigStartup::Result;
// No device answers to the port's path: the reason names it.
const std::string kOpenFailed = "? Could not open COM" + std::to_string(kMissingPort) + "\n\n"
    + PortOpenFailure::Reason(kMissingPort, ComPortTable::DevicePath(kMissingPort), ENOENT, SerialPort::Step::Open);

// Fields in order: name, demo, schema, build, version text, faulted command, refusals, ports,
// answers, result, connected, log. At schema 4 only build 35 offers a retry of the record read;
// build 34 and the schema 5 unit go on with blank fields and a notice.
const StartupCase kStartupCases[] = {
    {"demo opens no port and asks nothing", true, 5, 0, "KTPZ V05", 0, 0, {}, {}, R::kShown, true, {"demo"}},
    {"attached at once", false, 5, 0, "KTPZ V05", 0, 0, {kComPort}, {}, R::kShown, true, {"connect", "unit"}},
    {"closed and No asks again, Yes ends",
     false,
     5,
     0,
     "KTPZ V05",
     0,
     0,
     {0, 0},
     {false, true},
     R::kEnd,
     false,
     {"connect", kExit, "connect", kExit}},
    {"port not opened, Retry shows the dialog again",
     false,
     5,
     0,
     "KTPZ V05",
     0,
     0,
     {kMissingPort, kComPort},
     {true},
     R::kShown,
     true,
     {"connect", kOpenFailed, "connect", "unit"}},
    {"port not opened, Cancel ends without the exit question",
     false,
     5,
     0,
     "KTPZ V05",
     0,
     0,
     {kMissingPort},
     {false},
     R::kEnd,
     false,
     {"connect", kOpenFailed}},
    {"another device ends the start-up",
     false,
     5,
     0,
     "QVDF V05",
     0,
     0,
     {kComPort, kComPort},
     {},
     R::kNoUnit,
     false,
     {"connect", kNotKtpz}},
    {"silent after the identity check, the dialog again",
     false,
     5,
     0,
     "KTPZ V05",
     TpzUser::kGetRunState,
     5,
     {kComPort, kComPort},
     {},
     R::kShown,
     true,
     {"connect", kSilent, "connect", "unit"}},
    {"port settings refused, the dialog again",
     false,
     5,
     0,
     "KTPZ V05",
     TpzUser::kReadPortSettings,
     1,
     {kComPort, kComPort},
     {},
     R::kShown,
     true,
     {"connect", kNoPorts, "connect", "unit"}},
    {"record refused at build 35, Cancel then Retry",
     false,
     4,
     35,
     "",
     TpzUser::kReadUnitConfig,
     2,
     {kComPort, kComPort},
     {false, true},
     R::kShown,
     true,
     {"connect", kRetryRead, "connect", kRetryRead, "unit"}},
    {"record refused at build 34 is told and shown blank",
     false,
     4,
     34,
     "",
     TpzUser::kReadUnitConfig,
     1,
     {kComPort},
     {},
     R::kShown,
     true,
     {"connect", kBlankNote, "blank unit"}},
    {"record refused by a unit that tells no build",
     false,
     5,
     0,
     "KTPZ V05",
     TpzUser::kReadUnitConfig,
     1,
     {kComPort},
     {},
     R::kShown,
     true,
     {"connect", kBlankNote, "blank unit"}},
    {"port settings refused, then leaving",
     false,
     5,
     0,
     "KTPZ V05",
     TpzUser::kReadPortSettings,
     1,
     {kComPort, 0},
     {true},
     R::kEnd,
     true,
     {"connect", kNoPorts, "connect", kExit}},
};
// CaseName turns each case name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Roads, ConfigStartupTest, ::testing::ValuesIn(kStartupCases), CaseName);

} // namespace
