#pragma once

#include <cstdint>
#include <string>

namespace monitor_common {

// The texts both monitors give a unit's times (seconds since 1970 UTC),
// shown in local time.

// The unit clock: "16-Dec-26 11:02:03" (day first), or "Invalid [%08X]"
// with the low 32 bits when the time has no local form.
std::string FormatUnitClock(int64_t time);
// An event-log entry's time: "12-16-26 11:02:03" (month first), or
// "Invalid [%08x]" (lower-case).
std::string FormatEventTime(int64_t time);

} // namespace monitor_common
