/*
 * Carries out the attach steps for one unit at address 0 over the shared link, writing what it
 * learns into the TargetInfo passed in. Each public step holds the UI's busy wait while a
 * short-lived TpzUser makes its requests, and takes LastFailure before that scope ends. Any
 * message is shown afterwards. CheckIdentity has to run first because it sets info_.schema. That
 * value picks the version-text path or the firmware-info path here, in ReadConfiguration and in
 * ShowFirmwareStatus. Below kVersionTextSchema it also sets info_.build, which decides whether a
 * failed configuration read is accepted.
 */
#include "KtpzAttach.h"

#include "FirmwareText.h"
#include "FlowUi.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitFamilies.h"
#include "WithReason.h"

namespace tpz_common {

// Defined here with external linkage for the header's extern declarations; each is joined by
// WithReason to the reason for the last link failure.
const char kMsgPingFailed[] = "Could not communicate with the KTPZ";
const char kMsgPortSettingsFailed[] = "Failed to read port configuration of attached unit";
const char kMsgConfigFailed[] = "Failed to extract configuration from attached unit.";

namespace {

// Every request in this file goes to this one address.
constexpr uint8_t kAddress = 0;
// Units from this build on answer the configuration read; older ones may not.
constexpr uint16_t kConfigBuild = 35;

} // namespace

KtpzAttach::KtpzAttach(GzpLink& link, program_common::TargetInfo& info, FlowUi& ui, Options options)
    : link_(link), info_(info), ui_(ui), options_(std::move(options))
{
}

IdentityCheck KtpzAttach::CheckIdentity()
{
    // The wait spans every request below, so the busy state lasts until the check returns.
    FlowUi::Wait wait(ui_);
    TpzUser unit(link_, kAddress);
    IdentityCheck check;
    bool haveSchema = false;
    // The first request has no pause and each retry follows a kSchemaPauseMs pause: with 11
    // requests, at most 10 pauses of 100 ms.
    for (int i = 0; i < kSchemaRequests && !haveSchema; ++i) {
        if (i > 0)
            ui_.Pause(kSchemaPauseMs);
        haveSchema = unit.GetSchemaVersion(info_.schema);
    }
    if (!haveSchema) {
        check.result = IdentityCheck::kNoSchema;
        check.failure = unit.LastFailure();
        return check;
    }
    for (int i = 0; i < kIdentityTries; ++i) {
        // Schema does not change inside the loop, so only the version-text path can loop; the
        // firmware-info path returns on the first pass, whether it succeeds or fails.
        if (info_.schema >= kVersionTextSchema) {
            std::string text;
            if (!unit.GetFirmwareVersion(text)) {
                // Keeps the latest failure, so after kIdentityTries failures the kNoVersionText
                // result carries the last one.
                check.failure = unit.LastFailure();
                continue;
            }
            check.failure = LinkFailure::None;
            // Case-sensitive substring test: any text containing the family name counts, wherever
            // it appears.
            check.result = text.find(program_common::kKtpzFamily) != std::string::npos
                ? IdentityCheck::kKtpz
                : IdentityCheck::kWrongVersionText;
            check.versionText = text;
            // The unit's identity from now on, whether or not the status
            // line's read gets it again.
            info_.firmwareVersion = text;
            return check;
        }
        std::string name;
        uint16_t word1 = 0, word2 = 0, hardwareType = 0;
        // The build goes straight into the info; name and the two words go to locals, and only the
        // name is kept.
        if (!unit.GetFirmwareInfo(name, word1, word2, info_.build, hardwareType)) {
            check.result = IdentityCheck::kNoFirmwareInfo;
            check.failure = unit.LastFailure();
            return check;
        }
        check.result = name.find(program_common::kKtpzFamily) != std::string::npos ? IdentityCheck::kKtpz
                                                                                   : IdentityCheck::kWrongHardwareType;
        check.hardwareType = hardwareType;
        info_.infoText = name;
        return check;
    }
    // Reached only when every version-text read failed.
    check.result = IdentityCheck::kNoVersionText;
    return check;
}

bool KtpzAttach::Identify()
{
    const IdentityCheck check = CheckIdentity();
    // Only a failed check shows anything; a KTPZ passes silently.
    if (!check.IsKtpz())
        ui_.Message(check.Message(), FlowUi::Icon::Error);
    return check.IsKtpz();
}

bool KtpzAttach::Ping()
{
    bool answered = false;
    LinkFailure why = LinkFailure::None;
    {
        // The inner scope ends the wait before the message box, so the box is not shown under the
        // busy state.
        FlowUi::Wait wait(ui_);
        TpzUser unit(link_, kAddress);
        // The pause follows every failure, the last one included, so a unit that never answers
        // costs 5 × 200 ms of pauses.
        for (int i = 0; i < kPings && !answered; ++i) {
            uint16_t state = 0;
            uint32_t value = 0;
            answered = unit.GetRunState(state, value);
            if (!answered)
                ui_.Pause(kPingPauseMs);
        }
        // Taken while the unit object still exists, before the scope ends.
        why = unit.LastFailure();
    }
    if (!answered) {
        ui_.Message(WithReason(kMsgPingFailed, LinkFailureReason(why)), FlowUi::Icon::None);
        return false;
    }
    // The only place the flag is set; a failed ping leaves it as it was.
    info_.connected = true;
    return true;
}

bool KtpzAttach::ReadPortSettings(PortSettings& ports)
{
    // Read into a local so the caller's ports stay untouched when the read fails.
    PortSettings read;
    bool got = false;
    LinkFailure why = LinkFailure::None;
    {
        FlowUi::Wait wait(ui_);
        TpzUser unit(link_, kAddress);
        got = unit.ReadPortSettings(read);
        why = unit.LastFailure();
    }
    if (!got) {
        ui_.Message(WithReason(kMsgPortSettingsFailed, LinkFailureReason(why)), FlowUi::Icon::None);
        return false;
    }
    ports = read;
    return true;
}

KtpzAttach::ConfigRead KtpzAttach::ReadConfiguration(TpzUnitConfig& config)
{
    // Loops only when the user picks Retry; each pass makes a fresh series of reads.
    for (;;) {
        TpzUnitConfig read;
        bool got = false;
        LinkFailure why = LinkFailure::None;
        {
            FlowUi::Wait wait(ui_);
            TpzUser unit(link_, kAddress);
            got = ReadRecord(unit, read);
            why = unit.LastFailure();
        }
        if (got) {
            config = read;
            return ConfigRead::kRead;
        }
        // Only a unit below schema 5 tells its build: for any other the
        // build left from an earlier unit says nothing.
        const bool accepted = info_.schema >= kVersionTextSchema || info_.build < kConfigBuild;
        // Example: schema below kVersionTextSchema with build 34 is accepted blank, while build 35
        // leads to the Retry question.
        if (accepted) {
            config = TpzUnitConfig();
            // With an empty note the failure is accepted silently, but config is still reset to
            // blank.
            if (!options_.blankRecordNote.empty())
                ui_.Message(WithReason(kMsgConfigFailed, LinkFailureReason(why)) + "\n\n" + options_.blankRecordNote,
                            FlowUi::Icon::Warning);
            return ConfigRead::kBlank;
        }
        // Cancel ends with kCancelled and leaves config unchanged; Retry goes round the loop
        // again.
        if (!ui_.AskRetry(WithReason(kMsgConfigFailed, LinkFailureReason(why))))
            return ConfigRead::kCancelled;
    }
}

bool KtpzAttach::ReadRecord(TpzUser& unit, TpzUnitConfig& record)
{
    // Each retry follows a kConfigPauseMs pause; the first read has none.
    for (int i = 0; i < kConfigTries; ++i) {
        if (i > 0)
            ui_.Pause(kConfigPauseMs);
        if (unit.ReadUnitConfig(0, record))
            return true;
        // A refusal is the unit's answer, and a lost line takes every try
        // with it: only a lost reply is asked again.
        const LinkFailure why = unit.LastFailure();
        if (ReplyCame(why) || why == LinkFailure::LineLost || why == LinkFailure::NotOpen)
            return false;
    }
    // Every try went unanswered.
    return false;
}

bool KtpzAttach::ShowFirmwareStatus()
{
    // One busy wait covers all tries, which run back to back with no pause.
    FlowUi::Wait wait(ui_);
    TpzUser unit(link_, kAddress);
    // Read into copies: a failed read leaves the identity's texts as the
    // identification read them.
    for (int i = 0; i < kFirmwareStatusTries; ++i) {
        if (info_.schema >= kVersionTextSchema) {
            std::string version;
            if (unit.GetFirmwareVersion(version)) {
                info_.firmwareVersion = version;
                ui_.Status(FormatStr("KTPZ Firmware Version: %s", info_.firmwareVersion));
                return true;
            }
            // A failed read leaves firmwareVersion as the identity check set it.
            continue;
        }
        program_common::TargetInfo read = info_;
        if (unit.GetFirmwareInfo(read.infoText, read.infoWord1, read.infoWord2, read.build, read.hardwareType)) {
            // On success the whole copy replaces the info, so the two words and the hardware type
            // are updated along with the build.
            info_ = read;
            ui_.Status(FormatStr("KTPZ Firmware Build: %d", info_.build));
            return true;
        }
    }
    // Both paths end here after kFirmwareStatusTries failures, with nothing shown.
    return false;
}

} // namespace tpz_common
