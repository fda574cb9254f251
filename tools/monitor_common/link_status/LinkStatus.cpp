/*
 * Builds the window's status line and a dump's opening line for each state that is not live. Each
 * uses since as a local time of day, plus the family in brackets when one is known. Live gives
 * empty text from both.
 */
#include "LinkStatus.h"

#include <cstdio>

namespace monitor_common {

namespace {

// The local time of day, hh:mm:ss; "??:??:??" for a time the conversion refuses.
std::string LocalTimeOfDay(std::time_t time)
{
    std::tm local{};
    // If localtime_r fails, the placeholder takes the place of the time rather than showing
    // garbage fields.
    if (!localtime_r(&time, &local))
        return "??:??:??";
    // snprintf truncates to the buffer if a field is ever wider than two digits, so the buffer
    // cannot be overrun.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// " (KTPZ)", or nothing for a family not known.
std::string InBrackets(const std::string& family) { return family.empty() ? std::string() : " (" + family + ")"; }

} // namespace

std::string LinkStatus::Text() const
{
    switch (state) {
    case State::Live:
        break;
    case State::Silent:
        return "Unit not answering since " + LocalTimeOfDay(since);
    case State::Lost:
        return "Unit not answering since " + LocalTimeOfDay(since) + " (line lost)";
    case State::OtherUnit:
        return "Another unit on the port" + InBrackets(family) + " since " + LocalTimeOfDay(since);
    }
    // Reached for Live, and for any state value the switch does not name.
    return std::string();
}

// Same switch as Text, but each state yields the opening line of a readings dump.
std::string LinkStatus::DumpNote() const
{
    switch (state) {
    case State::Live:
        break;
    case State::Silent:
        return "Readings from before " + LocalTimeOfDay(since) + ": the unit has not answered since then";
    case State::Lost:
        return "Readings from before " + LocalTimeOfDay(since) + ": the line to the unit was lost then";
    case State::OtherUnit:
        return "Readings from before " + LocalTimeOfDay(since) + ": another unit" + InBrackets(family)
            + " is on the port";
    }
    return std::string();
}

} // namespace monitor_common
