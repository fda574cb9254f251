#pragma once

#include "TpzUser.h"

#include <cstdint>
#include <string>

namespace tpz_monitor {

// Texts of the unit clock and of the event list, from the unit's seconds
// since 1970 UTC shown in local time.

// The clock field: "05-Mar-24 14:07:09" (day first), or "Invalid [%08X]"
// with the low 32 bits when the time has no local date.
std::string FormatClock(int64_t time);

// The event list's timestamp: "03-05-24 14:07:09" (month first), or
// "Invalid [%08x]" (lower-case) when the time has no local date.
std::string FormatEventTimestamp(int64_t time);

// The event list's description of one entry, by its id.
std::string FormatEvent(const TpzUser::Event& event);

} // namespace tpz_monitor
