/*
 * Runs each attach step of KtpzAttach against the simulated unit: the identity check by schema
 * version, its retries and pauses, the ping, the port settings read, the configuration read by
 * build and the firmware status line. Each test builds its checks on the fixture's unit and link,
 * a TargetInfo the steps fill in, and a scripted UI that records messages, questions, pauses and
 * busy waits. Loops reuse one unit and one request log, so each case clears faults, log and UI
 * records before it runs. TearDown then requires that every busy wait ended and that no box
 * appeared while one was open.
 */
#include "KtpzAttach.h"

#include "PortSettings.h"
#include "ScriptFlowUi.h"
#include "SimFixture.h"
#include "TpzSamples.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <algorithm>
#include <string>

using namespace tpz_common;
using program_common::TargetInfo;

namespace {

using Icon = FlowUi::Icon;

// Records whether the busy state was up when a box came: a box under the
// busy cursor looks as if it could not be answered.
class BoxUi : public ScriptFlowUi {
public:
    // The base records the box first, and then the box is counted if a busy wait was still open
    // when it came.
    void Message(const std::string& text, Icon icon) override
    {
        ScriptFlowUi::Message(text, icon);
        boxesWhileWaiting += waits > 0;
    }
    // The box is counted before the base call, because that call returns the scripted answer and
    // ends the question.
    bool AskRetry(const std::string& text) override
    {
        boxesWhileWaiting += waits > 0;
        return ScriptFlowUi::AskRetry(text);
    }
    // Boxes shown while waits was above zero; TearDown expects none.
    int boxesWhileWaiting = 0;
};

class AttachTest : public SimKtpzFixture {
protected:
    // Runs after every test, so a step that leaves its busy state up or opens a box under it fails
    // whichever test caught it.
    void TearDown() override
    {
        EXPECT_EQ(ui_.waits, 0) << "every wait ended";
        EXPECT_EQ(ui_.boxesWhileWaiting, 0);
    }

    // Counts the recorded pauses of exactly ms: pauses {100, 100, 200} give Pauses(100) == 2.
    int Pauses(int ms) const { return int(std::count(ui_.pauses.begin(), ui_.pauses.end(), ms)); }

    BoxUi ui_;
    TargetInfo info_;
    // Members are built in declaration order, so ui_ and info_ exist before attach_ takes them,
    // and link_ comes from the fixture.
    KtpzAttach attach_{link_, info_, ui_};
};

TEST_F(AttachTest, IdentityBySchemaVersion)
{
    struct Case {
        const char* name;
        uint16_t schema;
        const char* versionText; // schema 5 or later
        const char* infoText;    // below 5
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
        unit_.SetFirmwareInfo(c.infoText, c.build, c.hardwareType);
        // A fresh TargetInfo for each case, so fields set by an earlier case cannot make this one
        // pass.
        info_ = TargetInfo();
        const IdentityCheck check = attach_.CheckIdentity();
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.IsKtpz(), c.result == IdentityCheck::kKtpz);
        EXPECT_EQ(check.Message(), c.message);
        EXPECT_EQ(info_.schema, c.schema);
        // The build is recorded only from the identification of units below schema 5; at schema 5
        // or later it stays 0.
        EXPECT_EQ(info_.build, c.schema < 5 ? c.build : 0);
        // The text read is the unit's identity from now on.
        if (c.result == IdentityCheck::kKtpz) {
            EXPECT_EQ(info_.firmwareVersion, c.schema < 5 ? "" : c.versionText);
            EXPECT_EQ(info_.infoText, c.schema < 5 ? c.infoText : "");
        }

        // Identify says the same in an error box; a KTPZ gets none.
        ui_.messages.clear();
        EXPECT_EQ(attach_.Identify(), c.result == IdentityCheck::kKtpz);
        const decltype(ui_.messages) box = {{c.message, Icon::Error}};
        // One error box holding the check's message when the case has one, and no box at all for a
        // KTPZ.
        EXPECT_EQ(ui_.messages, *c.message ? box : decltype(ui_.messages){});
    }
    EXPECT_TRUE(ui_.pauses.empty()) << "no pause while every request is answered";
}

// Retries: the schema version gets 11 requests, 100 ms apart, the version
// text 10 tries back to back; the identification of an older unit is refused
// at its first failure.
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
         "Could not attach to an KTPZ unit\n\nThe unit refused the request."},
        {"version text at the tenth try", 5, TpzUser::kGetFirmware, 9, IdentityCheck::kKtpz, 10, ""},
        {"version text never read", 5, TpzUser::kGetFirmware, 10, IdentityCheck::kNoVersionText, 10,
         "Could not attach to an KTPZ unit\n\nThe unit refused the request."},
        {"older unit's identification refused", 4, TpzUser::kGetFirmware, 1, IdentityCheck::kNoFirmwareInfo, 1,
         "The attached device has an unknown hardware type: ?\n\nThis tool only works with KTPZ\n\nThe unit refused "
         "the request."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults, request log and pauses carry over between cases, so each is cleared to make the
        // counts below this case's own.
        unit_.ClearFaults();
        unit_.ClearLog();
        ui_.pauses.clear();
        unit_.SetSchemaVersion(c.schema);
        unit_.SetFirmwareInfo("KTPZ", 35, 3);
        unit_.InjectFaults(c.command, Refuse(c.refusals));
        info_ = TargetInfo();
        const IdentityCheck check = attach_.CheckIdentity();
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.Message(), c.message);
        EXPECT_EQ(Sent(TpzUser::kGetFirmware), c.firmwareRequests);
        // Only a refused schema version request is repeated, up to 11 times: 10 refusals give 11
        // requests, and 11 refusals are still 11. Any other case makes one schema request.
        const int schemaRequests = c.command == TpzUser::kGetSchemaVersion ? std::min(c.refusals + 1, 11) : 1;
        EXPECT_EQ(Sent(TpzUser::kGetSchemaVersion), schemaRequests);
        // A pause between two schema requests, none after the last.
        EXPECT_EQ(ui_.pauses, std::vector<int>(size_t(schemaRequests - 1), 100));
    }
}

TEST_F(AttachTest, PingsAfterTheIdentityCheck)
{
    unit_.InjectFaults(TpzUser::kGetRunState, Refuse(4));
    EXPECT_TRUE(attach_.Ping());
    EXPECT_TRUE(info_.connected);
    // Four refusals then an answer make five requests and four 200 ms pauses.
    EXPECT_EQ(Sent(TpzUser::kGetRunState), 5);
    EXPECT_EQ(ui_.pauses, std::vector<int>(4, 200));
    EXPECT_TRUE(ui_.messages.empty());

    // A second attach with its own TargetInfo, so that connected starts unset instead of carrying
    // over the first ping's success.
    TargetInfo second;
    KtpzAttach again(link_, second, ui_);
    ui_.pauses.clear();
    unit_.InjectFaults(TpzUser::kGetRunState, Refuse(5));
    EXPECT_FALSE(again.Ping());
    EXPECT_FALSE(second.connected);
    // The log is not cleared, so the count adds five new requests to the five before.
    EXPECT_EQ(Sent(TpzUser::kGetRunState), 10);
    // Also the fifth failure is followed by its pause.
    EXPECT_EQ(ui_.pauses, std::vector<int>(5, 200));
    EXPECT_EQ(
        ui_.messages,
        (decltype(ui_.messages){{"Could not communicate with the KTPZ\n\nThe unit refused the request.", Icon::None}}));
}

TEST_F(AttachTest, PortSettings)
{
    PortSettings sent;
    sent.address = 7;
    sent.ports[1] = {2, 19200, 2, 0};
    unit_.SetPortSettings(sent);
    PortSettings ports;
    EXPECT_TRUE(attach_.ReadPortSettings(ports));
    EXPECT_EQ(ports.address, 7);
    EXPECT_EQ(ports.ports[1].baud, 19200);

    unit_.InjectFaults(TpzUser::kReadPortSettings, Refuse(1));
    PortSettings untouched;
    untouched.address = 99;
    EXPECT_FALSE(attach_.ReadPortSettings(untouched));
    // A failed read leaves the caller's settings as they were and tells why in a box with no icon.
    EXPECT_EQ(untouched.address, 99);
    EXPECT_EQ(
        ui_.messages,
        (decltype(ui_.messages){
            {"Failed to read port configuration of attached unit\n\nThe unit refused the request.", Icon::None}}));
}

// A failed configuration read is accepted from units below build 35 and
// from units that tell no build (schema 5 or later, whatever build an
// earlier unit left behind); from build 35 on the user is asked to retry.
TEST_F(AttachTest, ConfigurationReadByBuild)
{
    using Read = KtpzAttach::ConfigRead;
    // The sample record names alarm 4 "DOOR 5", which the checks below use to tell a real read
    // from a blank one.
    unit_.SetConfig(SampleTpzUnitConfig());
    struct Case {
        uint16_t schema, build;
        int refusals;
        std::deque<bool> answers; // to "Retry?"
        Read result;
        int questions;
    } cases[] = {
        {4, 34, 1, {}, Read::kBlank, 0}, {4, 35, 1, {}, Read::kCancelled, 1}, {5, 0, 1, {}, Read::kBlank, 0},
        {5, 35, 1, {}, Read::kBlank, 0}, {4, 36, 1, {}, Read::kCancelled, 1}, {4, 35, 2, {true, true}, Read::kRead, 2},
        {4, 35, 0, {}, Read::kRead, 0},  {4, 34, 0, {}, Read::kRead, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("schema " + std::to_string(c.schema) + " build " + std::to_string(c.build));
        unit_.ClearFaults();
        unit_.ClearLog();
        ui_.questions.clear();
        ui_.answers = c.answers;
        if (c.refusals)
            unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(c.refusals));
        info_ = TargetInfo();
        info_.schema = c.schema;
        info_.build = c.build;
        TpzUnitConfig config;
        // A value that only a read or a blanking can overwrite, checked below for the blank
        // result.
        config.UnitName = "LEFT OVER";
        EXPECT_EQ(attach_.ReadConfiguration(config), c.result);
        EXPECT_EQ(config.AlarmNames[4], c.result == Read::kRead ? "DOOR 5" : "");
        if (c.result == Read::kBlank) {
            EXPECT_EQ(config.UnitName, "") << "a blank record, nothing left over";
        }
        // Each question follows one failed read: two refusals answered Retry, Retry give two
        // questions and three reads, the third succeeding.
        EXPECT_EQ(ui_.questions,
                  std::vector<std::string>(
                      size_t(c.questions),
                      "Failed to extract configuration from attached unit.\n\nThe unit refused the request."));
        // Every Retry reads again; Cancel does not.
        EXPECT_EQ(Sent(TpzUser::kReadUnitConfig), c.result == Read::kCancelled ? c.questions : c.questions + 1);
    }
    EXPECT_TRUE(ui_.messages.empty()) << "without a note an accepted failure is silent";
}

// A read that goes unanswered is a lost reply, not the unit's answer: it is
// made again, a pause after each, before the attach goes on without the
// record or the user is asked; a refusal is not asked again (above).
TEST_F(AttachTest, AnUnansweredConfigurationReadIsMadeAgain)
{
    using Read = KtpzAttach::ConfigRead;
    unit_.SetConfig(SampleTpzUnitConfig());
    const struct {
        uint16_t schema, build;
        int unanswered;
        Read result;
        int questions; // "Retry?", answered No
    } cases[] = {
        {4, 35, 1, Read::kRead, 0},
        {5, 0, KtpzAttach::kConfigTries - 1, Read::kRead, 0},
        {5, 0, KtpzAttach::kConfigTries, Read::kBlank, 0},
        {4, 35, KtpzAttach::kConfigTries, Read::kCancelled, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("schema " + std::to_string(c.schema) + ", unanswered " + std::to_string(c.unanswered));
        unit_.ClearFaults();
        unit_.ClearLog();
        ui_.questions.clear();
        ui_.pauses.clear();
        // Each case can answer at most one "Retry?" question, and that answer is No.
        ui_.answers = {false};
        unit_.InjectFaults(TpzUser::kReadUnitConfig, {.noAnswer = c.unanswered});
        info_ = TargetInfo();
        info_.schema = c.schema;
        info_.build = c.build;
        TpzUnitConfig config;
        EXPECT_EQ(attach_.ReadConfiguration(config), c.result);
        EXPECT_EQ(config.AlarmNames[4], c.result == Read::kRead ? "DOOR 5" : "");
        // Each unanswered read is made again until kConfigTries reads were sent: one unanswered
        // read gives two reads, and kConfigTries unanswered reads are capped at kConfigTries.
        const int reads = std::min(c.unanswered + 1, KtpzAttach::kConfigTries);
        EXPECT_EQ(Sent(TpzUser::kReadUnitConfig), reads);
        // A pause of kConfigPauseMs comes between two reads, with none after the last.
        EXPECT_EQ(ui_.pauses, std::vector<int>(size_t(reads - 1), KtpzAttach::kConfigPauseMs));
        EXPECT_EQ(int(ui_.questions.size()), c.questions);
    }
}

TEST_F(AttachTest, BlankRecordNoteIsShownWhenGiven)
{
    KtpzAttach::Options options;
    options.blankRecordNote = "blank";
    KtpzAttach attach(link_, info_, ui_, options);
    unit_.InjectFaults(TpzUser::kReadUnitConfig, Refuse(1));
    TpzUnitConfig config;
    // The info is left at its defaults, and the refused read is accepted as a blank record instead
    // of asking to retry.
    EXPECT_EQ(attach.ReadConfiguration(config), KtpzAttach::ConfigRead::kBlank);
    // With a note given, the accepted failure is shown as a warning that carries the reason and
    // then the note, each after an empty line.
    EXPECT_EQ(ui_.messages,
              (decltype(ui_.messages){
                  {"Failed to extract configuration from attached unit.\n\nThe unit refused the request.\n\nblank",
                   Icon::Warning}}));
}

TEST_F(AttachTest, FirmwareStatusLine)
{
    info_.connected = true;
    info_.schema = 5;
    ui_.status = "before";
    // At schema 5 the status line shows the unit's version text, which is also stored in the info.
    EXPECT_TRUE(attach_.ShowFirmwareStatus());
    EXPECT_EQ(ui_.status, "KTPZ Firmware Version: KTPZ V05.001 B35");
    EXPECT_EQ(info_.firmwareVersion, "KTPZ V05.001 B35");

    unit_.SetSchemaVersion(4);
    unit_.SetFirmwareInfo("KTPZ MAIN", 34, 7, 11, 12);
    info_.schema = 4;
    unit_.InjectFaults(TpzUser::kGetFirmware, Refuse(9));
    // Nine refusals still let the tenth try through, and below schema 5 the status line shows the
    // build.
    EXPECT_TRUE(attach_.ShowFirmwareStatus());
    EXPECT_EQ(ui_.status, "KTPZ Firmware Build: 34");
    EXPECT_EQ(info_.infoText, "KTPZ MAIN");
    EXPECT_EQ(info_.hardwareType, 7);
    EXPECT_EQ(info_.infoWord1, 11);
    EXPECT_EQ(info_.infoWord2, 12);

    unit_.InjectFaults(TpzUser::kGetFirmware, Refuse(10));
    ui_.status = "kept";
    // Ten refusals use up every try: the call fails and leaves the status line and the stored
    // identity unchanged.
    EXPECT_FALSE(attach_.ShowFirmwareStatus());
    EXPECT_EQ(ui_.status, "kept");
    EXPECT_EQ(info_.infoText, "KTPZ MAIN") << "a failed read leaves the identity as it was";
    info_.schema = 5;
    // A fresh ten refusals are set, so that the schema 5 read also meets one on each of its tries.
    unit_.InjectFaults(TpzUser::kGetFirmware, Refuse(10));
    EXPECT_FALSE(attach_.ShowFirmwareStatus());
    EXPECT_EQ(info_.firmwareVersion, "KTPZ V05.001 B35");
    EXPECT_TRUE(ui_.pauses.empty());
    // The firmware tries follow one another without a pause, and a failed read shows no box.
    EXPECT_TRUE(ui_.messages.empty()) << "a failed firmware read is silent";
}

} // namespace
