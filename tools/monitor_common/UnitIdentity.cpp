/*
 * Builds and compares unit identities for the check of who answers on the port. ShownIdentity
 * records what start-up read. RecheckIdentity reads the schema, then the firmware text by the
 * request that schema uses, each through RecheckAsk. JudgeIdentity compares the two and names
 * another unit's family through UnitFamily.
 */
#include "UnitIdentity.h"

#include "FirmwareText.h"
#include "RecheckAsk.h"
#include "TargetInfo.h"
#include "UnitFamilies.h"

#include <utility>

namespace monitor_common {

namespace {

// The outcome of a check: what was found, and the family another unit named.
Recheck Verdict(Recheck::Found found, std::string family = std::string()) { return Recheck{found, std::move(family)}; }

} // namespace

UnitIdentity ShownIdentity(const program_common::TargetInfo& target)
{
    // Below kVersionTextSchema the identity is the info text plus the build, as GetFirmwareInfo
    // reads them; from it on, only the version text counts and build is 0.
    const bool older = target.schema < kVersionTextSchema;
    return UnitIdentity{target.schema, older ? target.infoText : target.firmwareVersion,
                        older ? target.build : uint16_t(0)};
}

std::string UnitFamily(const std::string& firmware)
{
    // The families are tried in this order, and the first whose name occurs in the text wins.
    for (const char* family : {program_common::kKtpzFamily, program_common::kQvdfFamily})
        if (firmware.find(family) != std::string::npos)
            return family;
    return std::string();
}

Recheck JudgeIdentity(const UnitIdentity& shown, const UnitIdentity& read, bool told, const std::string& ownFamily)
{
    bool same = read.schema == shown.schema;
    // With no shown firmware, the schema must match and, when the firmware was told, the firmware
    // must contain ownFamily.
    if (!shown.firmware.empty())
        same = same && told && read.firmware == shown.firmware
            && (read.schema >= kVersionTextSchema || read.build == shown.build);
    else if (told)
        same = same && read.firmware.find(ownFamily) != std::string::npos;
    if (same)
        return Verdict(Recheck::Found::kShownUnit);
    return Verdict(Recheck::Found::kOtherUnit, told ? UnitFamily(read.firmware) : std::string());
}

Recheck RecheckIdentity(UnitRequest& unit, CPolledIPC& ipc, const UnitIdentity& shown, const std::string& ownFamily)
{
    UnitIdentity read;
    switch (RecheckAsk(unit, ipc, [&] { return unit.GetSchemaVersion(read.schema); })) {
    case RecheckAsked::kAnswered:
        break;
    // The schema request got replies but never success: something answers, but not as the shown
    // unit.
    case RecheckAsked::kRefused:
        return Verdict(Recheck::Found::kOtherUnit);
    case RecheckAsked::kNoAnswer:
        return Verdict(Recheck::Found::kNoAnswer);
    case RecheckAsked::kStopped:
        return Verdict(Recheck::Found::kStopped);
    }
    const RecheckAsked told = RecheckAsk(unit, ipc, [&] {
        if (read.schema >= kVersionTextSchema)
            return unit.GetFirmwareVersion(read.firmware);
        uint16_t word1 = 0, word2 = 0, hardwareType = 0;
        return unit.GetFirmwareInfo(read.firmware, word1, word2, read.build, hardwareType);
    });
    if (told == RecheckAsked::kNoAnswer)
        return Verdict(Recheck::Found::kNoAnswer);
    if (told == RecheckAsked::kStopped)
        return Verdict(Recheck::Found::kStopped);
    return JudgeIdentity(shown, read, told == RecheckAsked::kAnswered, ownFamily);
}

} // namespace monitor_common
