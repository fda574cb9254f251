#include "IdentityCheck.h"

#include "FormatStr.h"

std::string IdentityCheck::Message() const
{
    static const char kUnknown[] =
        "The attached device has an unknown hardware type: %s\n\nThis tool only works with KTPZ";
    switch (result) {
    case kKtpz:
        return {};
    case kNoSchema:
    case kNoVersionText:
        return "Could not attach to an KTPZ unit";
    case kWrongVersionText:
        return FormatStr(kUnknown, versionText);
    case kNoFirmwareInfo:
        return FormatStr(kUnknown, "?");
    case kWrongHardwareType:
        return FormatStr(kUnknown, std::to_string(hardwareType));
    }
    return {};
}
