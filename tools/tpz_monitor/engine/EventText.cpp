/*
 * Turns one event-log entry into its list text. The id picks the wording. For the metering alarms,
 * param2 carries the measured value in tenths (volts, amps) or hundredths (hertz), so a param2 of
 * 2405 reads as 240.5V. Ids not listed here go to the shared texts for the kKtpzFamily family.
 */
#include "EventText.h"

#include "FormatStr.h"
#include "SharedEventText.h"
#include "UnitFamilies.h"

namespace tpz_monitor {

std::string FormatEvent(const TpzUser::Event& event)
{
    const unsigned p1 = event.param1, p2 = event.param2;
    // Both scalings are computed up front and each case uses at most one; a param2 of 6002 gives
    // "60.02 Hz" for the frequency alarms.
    const double tenths = p2 / 10.0, hundredths = p2 / 100.0;
    switch (event.id) {
    case 3000:
        return FormatStr("Main Over Voltage Alarm (%.1lfV)", tenths);
    case 3001:
        return FormatStr("Main Under Voltage Alarm (%.1lfV)", tenths);
    case 3002:
        return FormatStr("Main Phase Over Current Alarm (%.1lfA)", tenths);
    case 3003:
        return FormatStr("Main Phase Over Current Warning (%.1lfA)", tenths);
    case 3004:
        return FormatStr("Main Neutral Over Current Alarm (%.1lfA)", tenths);
    case 3005:
        return FormatStr("Main Ground Over Current Alarm (%.1lfA)", tenths);
    case 3006:
        return FormatStr("Main Over Frequency Alarm (%.2lf Hz)", hundredths);
    case 3007:
        return FormatStr("Main Under Frequency Alarm (%.2lf Hz)", hundredths);
    case 3008:
        return FormatStr("Frequency Deviation Alarm (%.2lf Hz)", hundredths);
    case 3009:
        // Here param1, not param2, carries the number.
        return FormatStr("Customer Alarm #%d", p1);
    case 3010:
        return "Transformer Over-Temperature Alarm";
    case 3011:
        return "Phase Loss Alarm";
    case 3012:
        return "Phase Rotation Alarm";
    case 3013:
        // param2 is shown unscaled as a whole percent.
        return FormatStr("Output Voltage THD Alarm (%d%%)", p2);
    default:
        // Every id outside 3000..3013 ends here.
        return monitor_common::SharedEventText(event, program_common::kKtpzFamily);
    }
}

} // namespace tpz_monitor
