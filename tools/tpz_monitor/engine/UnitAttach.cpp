/*
 * Reads the unit's configuration to get the monitor's alarm captions, repeating only the reads
 * that go unanswered, and builds the first status-line text from the target's firmware version.
 */
#include "UnitAttach.h"

#include "FormatStr.h"
#include "GzpLink.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

namespace tpz_monitor {

namespace {

constexpr uint8_t kAddress = 0;

} // namespace

bool ReadCustomerAlarmCaptions(GzpLink& link, TpzUnitConfig& config, std::array<std::string, 5>& captions)
{
    TpzUser unit(link, kAddress);
    TpzUnitConfig read;
    bool got = false;
    // Example: if two replies are lost and the third read is answered, the loop ends with i = 2
    // and got true.
    for (int i = 0; i < kCaptionReads && !got; ++i) {
        got = unit.ReadUnitConfig(0, read);
        // A refusal is the unit's answer; only a lost reply is asked again.
        const LinkFailure why = unit.LastFailure();
        if (!got && (ReplyCame(why) || why == LinkFailure::LineLost || why == LinkFailure::NotOpen))
            return false;
    }
    if (!got)
        return false;
    // config changes only after a read succeeded, so a failed call leaves it as it was.
    config = read;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = config.AlarmNames[i] + ":";
    return true;
}

std::string InitialStatusLine(const program_common::TargetInfo& info)
{
    return FormatStr("KTPZ Firmware Version: %s", info.firmwareVersion);
}

} // namespace tpz_monitor
