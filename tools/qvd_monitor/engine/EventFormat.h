#pragma once

#include "QvdUser.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qvd_monitor {

// The texts of the unit's times and events, as the window and the event-log
// file show them. Times are seconds since 1970 UTC shown in local time.

// The unit clock: "16-Dec-26 11:02:03", or "Invalid [%08X]" with the low 32
// bits when the time has no local form.
std::string FormatUnitClock(int64_t time);
// An entry's time: "12-16-26 11:02:03" (month first), or "Invalid [%08x]".
std::string FormatEventTime(int64_t time);
// The description of an event, chosen by its id.
std::string FormatEvent(const QvdUser::Event& event);
// The ids FormatEvent has a text of its own for; every other id is "Unknown".
const std::vector<uint16_t>& EventIds();

// The three columns of an entry in the event-log list and file: "[%05d]"
// with the index, the entry's time and its description.
std::array<std::string, 3> EventRow(const QvdUser::Event& event);

} // namespace qvd_monitor
