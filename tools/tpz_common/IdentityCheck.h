#pragma once

#include "LinkFailure.h"

#include <cstdint>
#include <string>

namespace tpz_common {

// What the identity check of a KTPZ unit found.
struct IdentityCheck {
    enum Result {
        kKtpz,              // the unit is a KTPZ
        kNoSchema,          // the schema version never came
        kNoVersionText,     // schema 5 or later: ten version requests failed
        kWrongVersionText,  // schema 5 or later: the text names another device
        kNoFirmwareInfo,    // below schema 5: the identification request failed
        kWrongHardwareType, // below schema 5: the name is not a KTPZ's
    };

    Result result = kNoSchema;
    std::string versionText;   // what the unit sent, for kWrongVersionText
    uint16_t hardwareType = 0; // what the unit sent, for kWrongHardwareType
    // Why the last request failed, for the three results a failed request
    // gives; None for a unit that answered (its answer is the reason).
    LinkFailure failure = LinkFailure::None;

    bool IsKtpz() const { return result == kKtpz; }
    // The error message box text, with the failed request's reason on a
    // line of its own; empty for a KTPZ.
    std::string Message() const;
};

} // namespace tpz_common
