/*
 * Maps an event's id to its description. System events are prefixed with the family name, and the
 * data-carrying events show param1 and param2 in hex. Any id not listed gets a generic line with
 * the raw numbers.
 */
#include "SharedEventText.h"

#include "FormatStr.h"

namespace monitor_common {

std::string SharedEventText(const UnitRequest::Event& event, const std::string& family)
{
    const unsigned p1 = event.param1, p2 = event.param2;
    switch (event.id) {
    case 1000:
        return "Event Log Formatted";
    case 2000:
        return family + " System Startup";
    case 2001:
        return family + " BIT Mode Startup";
    case 2002:
        return family + " Power Loss";
    case 2003:
        // The clock adjustment spans both parameters, with param1 as the high 16 bits, and the
        // cast lets it be negative. Example: p1 0xFFFF and p2 0xFFC4 give 0xFFFFFFC4, which prints
        // as -60 seconds.
        return FormatStr("%s System Clock Set (%+d seconds)", family, static_cast<int32_t>((p1 << 16) | p2));
    case 2004:
        return family + " System Meter Flush";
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

} // namespace monitor_common
