#pragma once

#include "TargetInfo.h"

#include <array>
#include <cstdint>
#include <string>

class GzpLink;
struct TpzUnitConfig;

// The unit-side steps of attaching a KTPZ unit, in the order the window runs
// them. Each step makes its own requests (unit address 0) on the caller's
// open link and returns what happened; the window turns the results into its
// message boxes and decides whether the port stays open. All run on the
// calling thread and block it for their requests and pauses.

// What the identity check found.
struct IdentityCheck {
    enum Result {
        kKtpz,                // the unit is a KTPZ
        kNoSchema,            // the schema version never came
        kNoVersionText,       // schema 5 or later: ten version requests failed
        kWrongVersionText,    // schema 5 or later: the text names another device
        kNoFirmwareInfo,      // below schema 5: the identification request failed
        kWrongHardwareType,   // below schema 5: the name is not a KTPZ's
    };

    Result result = kNoSchema;
    std::string versionText;   // what the unit sent, for kWrongVersionText
    uint16_t hardwareType = 0; // what the unit sent, for kWrongHardwareType

    bool IsKtpz() const { return result == kKtpz; }
    // The error message box text; empty for a KTPZ.
    std::string Message() const;
};

// The pauses of the attach steps, in milliseconds; the defaults are the
// unit's.
struct AttachPauses {
    int schemaMs = 100; // between two schema requests
    int pingMs = 200;   // after each failed ping
};

// Reads the schema version into info (11 requests at most, 100 ms apart),
// then identifies the unit: schema 5 or later by its version text (ten tries),
// below 5 by its firmware name (one try; info's build is set from it). The
// model name must appear as "KTPZ", case-sensitive.
IdentityCheck CheckIdentity(GzpLink& link, TargetInfo& info, const AttachPauses& pauses = {});

// The ping after the identity check: the run state up to 5 times, 200 ms
// after each failure. Sets info.connected on success.
bool PingAttachedUnit(GzpLink& link, TargetInfo& info, const AttachPauses& pauses = {});

// One port-settings read; only its success matters.
bool CanReadPortSettings(GzpLink& link);

enum class ConfigRead {
    kRead,     // config holds the unit's record
    kAccepted, // not read, but the unit's build (below 35) may refuse it: go on
    kFailed,   // not read: ask the user whether to try again
};
// One configuration read (bank 0) into config.
ConfigRead ReadUnitConfiguration(GzpLink& link, const TargetInfo& info, TpzUnitConfig& config);

// Reads the configuration into config and gives the five customer alarm
// captions ("<name>:"); false, leaving captions alone, when the read fails.
bool ReadCustomerAlarmCaptions(GzpLink& link, TpzUnitConfig& config,
                               std::array<std::string, 5>& captions);

// The status line's firmware text: schema 5 or later "KTPZ Firmware
// Version: %s" from the version text, below 5 "KTPZ Firmware Build: %d"
// from the identification (both stored in info). Up to 10 tries back to back;
// false, leaving statusLine alone, when all failed.
bool ReadFirmwareStatus(GzpLink& link, TargetInfo& info, std::string& statusLine);

// Texts that depend on TargetInfo only.
std::string InitialStatusLine(const TargetInfo& info);
std::string AboutFirmwareText(const TargetInfo& info);
std::string AboutSchemaText(const TargetInfo& info);

// The message texts of the attach steps after the identity check.
extern const char kMsgPingFailed[];
extern const char kMsgPortSettingsFailed[];
extern const char kMsgConfigFailed[]; // asked with Retry and Cancel
