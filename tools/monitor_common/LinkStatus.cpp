/*
 * Renders a LinkStatus as the texts a monitor uses: the status line for an outage and the note on
 * dumped readings. Both give the local time of day the outage dates from.
 */
#include "LinkStatus.h"

#include <cstdio>

namespace {

// The local time of day, hh:mm:ss; "??:??:??" for a time the conversion refuses.
std::string LocalTimeOfDay(std::time_t time)
{
    std::tm local{};
    if (!localtime_r(&time, &local))
        return "??:??:??";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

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
    }
    // Live falls through to here, as does any state the switch does not list, such as OtherUnit;
    // each gives empty text.
    return std::string();
}

std::string LinkStatus::DumpNote() const
{
    switch (state) {
    case State::Live:
        break;
    case State::Silent:
        return "Readings from before " + LocalTimeOfDay(since) + ": the unit has not answered since then";
    case State::Lost:
        return "Readings from before " + LocalTimeOfDay(since) + ": the line to the unit was lost then";
    }
    return std::string();
}
