#include "EventText.h"

#include "FormatStr.h"

namespace tpz_monitor {

std::string FormatEvent(const TpzUser::Event& event)
{
    const unsigned p1 = event.param1, p2 = event.param2;
    const double tenths = p2 / 10.0, hundredths = p2 / 100.0;
    switch (event.id) {
    case 1000:
        return "Event Log Formatted";
    case 2000:
        return "KTPZ System Startup";
    case 2001:
        return "KTPZ BIT Mode Startup";
    case 2002:
        return "KTPZ Power Loss";
    case 2003:
        return FormatStr("KTPZ System Clock Set (%+d seconds)", static_cast<int32_t>((p1 << 16) | p2));
    case 2004:
        return "KTPZ System Meter Flush";
    case 2005:
        return "Spurious Power Loss Detect";
    case 2006:
        return "User-Initiated Reboot";
    case 2007:
        return "User-Initiated Restart MAIN Mode";
    case 2008:
        return "User-Initiated Restart BOOT Mode";
    case 2009:
        return "Invalid Power-up (Hardware ID Missing)";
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
        return FormatStr("Customer Alarm #%d", p1);
    case 3010:
        return "Transformer Over-Temperature Alarm";
    case 3011:
        return "Phase Loss Alarm";
    case 3012:
        return "Phase Rotation Alarm";
    case 3013:
        return FormatStr("Output Voltage THD Alarm (%d%%)", p2);
    case 6001:
        return "Panel Metering Reset";
    case 7000:
        return FormatStr("Temperature Sensor Failure (0x%04X 0x%04X)", p1, p2);
    case 7001:
        return FormatStr("EPO Triggered (Status bits=0x%04X)", p1);
    case 7002:
        return FormatStr("24 VAC Under Voltage (Status bits=0x%04X)", p1);
    case 7003:
        return FormatStr("Transformer Over-Temperature (Status bits=0x%04X)", p1);
    default:
        return FormatStr("Unknown (ID=%d, Param1=%d, Param2=%d)", unsigned(event.id), p1, p2);
    }
}

} // namespace tpz_monitor
