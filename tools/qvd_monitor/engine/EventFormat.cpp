/*
 * Turns a unit event into its display text and into its event-log row. FormatEvent picks a
 * template by event id, reading param1 as a zero-based breaker or subfeed number and param2 as a
 * value in tenths or hundredths. Ids without a case here go to the text shared with the other
 * monitor family. EventRow joins the index, the time and the description, and both the list and
 * the CSV file use it.
 */
#include "EventFormat.h"

#include "FormatStr.h"
#include "SharedEventText.h"
#include "UnitFamilies.h"
#include "UnitTimeText.h"

namespace qvd_monitor {

std::string FormatEvent(const QvdUser::Event& e)
{
    // param1 is zero-based and the text is one-based, so param1 3 prints as "Breaker [4]".
    const int number = e.param1 + 1;
    // All derived values are computed up front, and each case uses the one its template needs. For
    // example, param2 1234 gives 123.4 (volts or amps) as tenths and 12.34 Hz as hundredths.
    const double tenths = e.param2 / 10.0;
    const double hundredths = e.param2 / 100.0;
    switch (e.id) {
    case 3000:
        return FormatStr("Main Over Voltage Alarm (Triggered at %.1lfV)", tenths);
    case 3001:
        return FormatStr("Main Under Voltage Alarm (Triggered at %.1lfV)", tenths);
    case 3002:
        return FormatStr("Main Phase Over Current Alarm (Triggered at %.1lfA)", tenths);
    case 3003:
        return FormatStr("Main Phase Over Current Warning (Triggered at %.1lfA)", tenths);
    case 3004:
        return FormatStr("Main Neutral Over Current Alarm (Triggered at %.1lfA)", tenths);
    case 3005:
        return FormatStr("Main Ground Over Current Alarm (Triggered at %.1lfA)", tenths);
    case 3006:
        return FormatStr("Main Over Frequency Alarm (Triggered at %.2lf Hz)", hundredths);
    case 3007:
        return FormatStr("Main Under Frequency Alarm (Triggered at %.2lf Hz)", hundredths);
    case 4000:
        return FormatStr("Breaker [%d] Over Current Alarm (Triggered at %.1lfA)", number, tenths);
    case 4001:
        return FormatStr("Breaker [%d] Over Current Warning (Triggered at %.1lfA)", number, tenths);
    case 4002:
        return FormatStr("Breaker [%d] Under Current Alarm (Triggered at %.1lfA)", number, tenths);
    case 5000:
        return FormatStr("Subfeed [%d] Phase Over Current Alarm (Triggered at %.1lfA)", number, tenths);
    case 5001:
        return FormatStr("Subfeed [%d] Phase Over Current Warning (Triggered at %.1lfA)", number, tenths);
    case 5002:
        return FormatStr("Subfeed [%d] Neutral Over Current Alarm (Triggered at %.1lfA)", number, tenths);
    case 5003:
        return FormatStr("Subfeed [%d] Ground Over Current Alarm (Triggered at %.1lfA)", number, tenths);
    default:
        // Every id without a case above, such as 1000, the 2000s, 6001 and the 7000s from
        // EventIds, is described by the shared text for the QVDF family.
        return monitor_common::SharedEventText(e, program_common::kQvdfFamily);
    }
}

const std::vector<uint16_t>& EventIds()
{
    // This list holds the ids cased above plus the ids that reach the default branch.
    static const std::vector<uint16_t> ids = {1000, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009,
                                              3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 4000, 4001, 4002,
                                              5000, 5001, 5002, 5003, 6001, 7000, 7001, 7002, 7003};
    return ids;
}

std::array<std::string, 3> EventRow(const QvdUser::Event& event)
{
    // "%05d" pads the index to five digits, so index 42 becomes "[00042]".
    return {FormatStr("[%05d]", event.index), monitor_common::FormatEventTime(event.time), FormatEvent(event)};
}

} // namespace qvd_monitor
