/*
 * Builds the message box text for a failed KTPZ identity check. Missing answers give the generic
 * attach failure; a wrong answer gives the unknown-hardware text naming what the unit sent.
 * WithReason then adds the failed request's reason.
 */
#include "IdentityCheck.h"

#include "FormatStr.h"
#include "WithReason.h"

namespace tpz_common {

std::string IdentityCheck::Message() const
{
    static const char kUnknown[] =
        "The attached device has an unknown hardware type: %s\n\nThis tool only works with KTPZ";
    std::string text;
    switch (result) {
    case kKtpz:
        // A KTPZ gets no message at all.
        return {};
    case kNoSchema:
    case kNoVersionText:
        text = "Could not attach to an KTPZ unit";
        break;
    case kWrongVersionText:
        text = FormatStr(kUnknown, versionText);
        break;
    case kNoFirmwareInfo:
        // No identification came, so the hardware shown is a question mark.
        text = FormatStr(kUnknown, "?");
        break;
    case kWrongHardwareType:
        text = FormatStr(kUnknown, std::to_string(hardwareType));
        break;
    }
    return WithReason(text, LinkFailureReason(failure));
}

} // namespace tpz_common
