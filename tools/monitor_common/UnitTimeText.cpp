/*
 * Turns a unit's seconds count into local-time text for the two kinds of display. Both formatters
 * pass the value through ToLocal first. When the value does not fit the platform's time_t, or
 * localtime_r cannot convert it, they give an "Invalid" text holding the low 32 bits in hex.
 */
#include "UnitTimeText.h"

#include "FormatStr.h"

#include <ctime>
#include <limits>

namespace monitor_common {

namespace {

// localtime_r on a time_t; false when the value does not fit or has no date.
bool ToLocal(int64_t time, std::tm& local)
{
    // The range test comes before the cast, so a value too wide for time_t is refused rather than
    // wrapped into some other time.
    if (time < std::numeric_limits<std::time_t>::min() || time > std::numeric_limits<std::time_t>::max())
        return false;
    const std::time_t t = std::time_t(time);
    return localtime_r(&t, &local) != nullptr;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::string FormatUnitClock(int64_t time)
{
    std::tm t{};
    // The month test guards the index into kMonths, so an out-of-range tm_mon can never read past
    // the table.
    if (!ToLocal(time, t) || t.tm_mon < 0 || t.tm_mon > 11)
        return FormatStr("Invalid [%08X]", uint32_t(time));
    // The year shows as two digits: the full year modulo 100.
    return FormatStr("%02d-%s-%02d %02d:%02d:%02d", t.tm_mday, kMonths[t.tm_mon], (t.tm_year + 1900) % 100, t.tm_hour,
                     t.tm_min, t.tm_sec);
}

std::string FormatEventTime(int64_t time)
{
    std::tm t{};
    if (!ToLocal(time, t))
        return FormatStr("Invalid [%08x]", uint32_t(time));
    return FormatStr("%02d-%02d-%02d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, (t.tm_year + 1900) % 100, t.tm_hour,
                     t.tm_min, t.tm_sec);
}

} // namespace monitor_common
