#pragma once

#include "IdentityCheck.h"
#include "TargetInfo.h"

#include <string>

class FlowUi;
class GzpLink;
struct PortSettings;
class TpzUser;
struct TpzUnitConfig;

namespace tpz_common {

// The steps by which a KTPZ program makes sure of the unit on its open link
// and reads what it needs before it starts work: the identity check, the
// ping, the port settings, the configuration record and the firmware text
// of the status line. Each step makes its own requests (unit address 0),
// waits under the busy state, tells its failure in its own box (with why
// the last request failed on a line of its own) and returns what happened;
// the program's start-up decides where a failure leads and whether the port
// stays open. GUI thread only; every step blocks for its requests and
// pauses.
class KtpzAttach {
public:
    static constexpr int kSchemaRequests = 11;
    static constexpr int kSchemaPauseMs = 100; // between two schema requests
    static constexpr int kIdentityTries = 10;
    static constexpr int kPings = 5;
    static constexpr int kPingPauseMs = 200; // after each failed ping
    static constexpr int kFirmwareStatusTries = 10;
    // Reads of the configuration record while it goes unanswered.
    static constexpr int kConfigTries = 5;
    static constexpr int kConfigPauseMs = 200; // after each unanswered read

    // What the programs' attach steps do differently.
    struct Options {
        // Shown (warning icon) below the failure and its reason when a
        // failed configuration read is accepted and the record stays blank;
        // empty: accepted silently.
        std::string blankRecordNote;
    };

    enum class ConfigRead {
        kRead,      // the record is the unit's
        kBlank,     // not read, accepted: the record is blank
        kCancelled, // not read, and the user gave up trying again
    };

    KtpzAttach(GzpLink& link, program_common::TargetInfo& info, FlowUi& ui, Options options = {});

    // Reads the schema version into the info (11 requests at most, 100 ms
    // apart), then identifies the unit: schema 5 or later by its version text
    // (ten tries), below 5 by its firmware name (one try; the info's build is
    // set from it). The model name must appear as "KTPZ", case-sensitive.
    // The text read is the info's firmware version (schema 5 and later) or
    // name (below): the unit's identity, whatever the status line's read
    // finds later. Shows nothing.
    IdentityCheck CheckIdentity();
    // The identity check; a unit that is not a KTPZ is refused in an error
    // box (IdentityCheck::Message).
    bool Identify();
    // The run state up to 5 times, a pause after each failure; sets the
    // info's connected flag on success.
    bool Ping();
    // The unit's port settings into ports (left alone on failure).
    bool ReadPortSettings(PortSettings& ports);
    // The configuration record (bank 0) into config. A read that goes
    // unanswered is made again, up to kConfigTries reads kConfigPauseMs
    // apart; a refusal ends them. A failure is accepted from a unit below
    // build 35 or one that tells no build (schema 5 or later), leaving config
    // blank; from any other unit the user is asked to try again.
    ConfigRead ReadConfiguration(TpzUnitConfig& config);
    // The firmware text into the info and onto the status line: schema 5 or
    // later "KTPZ Firmware Version: %s", below 5 "KTPZ Firmware Build: %d".
    // Up to 10 tries back to back; false, the status line and the info left
    // alone, when all failed.
    bool ShowFirmwareStatus();

private:
    // The record's reads on unit; false when none succeeded.
    bool ReadRecord(TpzUser& unit, TpzUnitConfig& record);

    GzpLink& link_;
    program_common::TargetInfo& info_;
    FlowUi& ui_;
    Options options_;
};

// The texts of the steps after the identity check.
extern const char kMsgPingFailed[];
extern const char kMsgPortSettingsFailed[];
extern const char kMsgConfigFailed[]; // asked with Retry and Cancel

} // namespace tpz_common
