#pragma once

#include "QvdUser.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qvd_monitor {

// The texts of the unit's events, as the window and the event-log file show
// them; the times' texts are both monitors' (UnitTimeText).

// The description of an event, chosen by its id.
std::string FormatEvent(const QvdUser::Event& event);
// The ids FormatEvent has a text of its own for; every other id is "Unknown".
const std::vector<uint16_t>& EventIds();

// The three columns of an entry in the event-log list and file: "[%05d]"
// with the index, the entry's time and its description.
std::array<std::string, 3> EventRow(const QvdUser::Event& event);

} // namespace qvd_monitor
