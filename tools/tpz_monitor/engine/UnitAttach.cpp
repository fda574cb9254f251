#include "UnitAttach.h"

#include "FirmwareText.h"
#include "FormatStr.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <chrono>
#include <thread>

const char kMsgPingFailed[] = "Could not communicate with the KTPZ";
const char kMsgPortSettingsFailed[] = "Failed to read port configuration of attached unit";
const char kMsgConfigFailed[] = "Failed to extract configuration from attached unit.";

namespace {

constexpr uint8_t kAddress = 0;
constexpr char kModelName[] = "KTPZ";
constexpr int kSchemaRequests = 11;
constexpr int kIdentityTries = 10;
constexpr int kAttachPings = 5;
constexpr int kFirmwareStatusTries = 10;
// Units from this build on answer the configuration read; older ones may not.
constexpr uint16_t kConfigBuild = 35;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Ping(TpzUser& unit)
{
    uint16_t state = 0;
    uint32_t value = 0;
    return unit.GetRunState(state, value);
}

} // namespace

std::string IdentityCheck::Message() const
{
    static const char kUnknown[] = "The attached device has an unknown hardware type: %s\n\nThis tool only works with KTPZ";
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

IdentityCheck CheckIdentity(GzpLink& link, TargetInfo& info, const AttachPauses& pauses)
{
    TpzUser unit(link, kAddress);
    IdentityCheck check;
    bool haveSchema = false;
    for (int i = 0; i < kSchemaRequests && !haveSchema; ++i) {
        if (i > 0)
            Pause(pauses.schemaMs);
        haveSchema = unit.GetSchemaVersion(info.schemaVersion);
    }
    if (!haveSchema) {
        check.result = IdentityCheck::kNoSchema;
        return check;
    }
    for (int i = 0; i < kIdentityTries; ++i) {
        if (info.schemaVersion >= kVersionTextSchema) {
            std::string text;
            if (!unit.GetFirmwareVersion(text))
                continue;
            check.result = text.find(kModelName) != std::string::npos ? IdentityCheck::kKtpz
                                                                      : IdentityCheck::kWrongVersionText;
            check.versionText = text;
            return check;
        }
        std::string name;
        uint16_t word1 = 0, word2 = 0, hardwareType = 0;
        if (!unit.GetFirmwareInfo(name, word1, word2, info.firmwareBuild, hardwareType)) {
            check.result = IdentityCheck::kNoFirmwareInfo;
            return check;
        }
        check.result = name.find(kModelName) != std::string::npos ? IdentityCheck::kKtpz
                                                                  : IdentityCheck::kWrongHardwareType;
        check.hardwareType = hardwareType;
        return check;
    }
    check.result = IdentityCheck::kNoVersionText;
    return check;
}

bool PingAttachedUnit(GzpLink& link, TargetInfo& info, const AttachPauses& pauses)
{
    TpzUser unit(link, kAddress);
    for (int i = 0; i < kAttachPings; ++i) {
        if (Ping(unit)) {
            info.connected = true;
            return true;
        }
        Pause(pauses.pingMs);
    }
    return false;
}

bool CanReadPortSettings(GzpLink& link)
{
    TpzUser unit(link, kAddress);
    PortSettings settings;
    return unit.ReadPortSettings(settings);
}

ConfigRead ReadUnitConfiguration(GzpLink& link, const TargetInfo& info, TpzUnitConfig& config)
{
    TpzUser unit(link, kAddress);
    TpzUnitConfig read;
    if (unit.ReadUnitConfig(0, read)) {
        config = read;
        return ConfigRead::kRead;
    }
    // The build is known only below schema 5; for other units it stays 0,
    // so their failed read is accepted too.
    return info.firmwareBuild < kConfigBuild ? ConfigRead::kAccepted : ConfigRead::kFailed;
}

bool ReadCustomerAlarmCaptions(GzpLink& link, TpzUnitConfig& config, std::array<std::string, 5>& captions)
{
    TpzUser unit(link, kAddress);
    TpzUnitConfig read;
    if (!unit.ReadUnitConfig(0, read))
        return false;
    config = read;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = config.AlarmNames[i] + ":";
    return true;
}

bool ReadFirmwareStatus(GzpLink& link, TargetInfo& info, std::string& statusLine)
{
    TpzUser unit(link, kAddress);
    for (int i = 0; i < kFirmwareStatusTries; ++i) {
        if (info.schemaVersion >= kVersionTextSchema) {
            if (unit.GetFirmwareVersion(info.firmwareVersion)) {
                statusLine = InitialStatusLine(info);
                return true;
            }
        } else if (unit.GetFirmwareInfo(info.firmwareName, info.firmwareWord1, info.firmwareWord2,
                                        info.firmwareBuild, info.hardwareType)) {
            statusLine = FormatStr("KTPZ Firmware Build: %d", info.firmwareBuild);
            return true;
        }
    }
    return false;
}

std::string InitialStatusLine(const TargetInfo& info)
{
    return FormatStr("KTPZ Firmware Version: %s", info.firmwareVersion);
}

std::string AboutFirmwareText(const TargetInfo& info)
{
    return FirmwareText(info.connected, info.schemaVersion, info.firmwareBuild, info.firmwareVersion,
                        "Firmware Ver: ");
}

std::string AboutSchemaText(const TargetInfo& info) { return FormatStr("%d", info.schemaVersion); }
