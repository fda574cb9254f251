#pragma once

#include "UnitRequest.h"

#include <string>

namespace monitor_common {

// The description of an event both families log alike: the log formatted,
// the system events named with the unit's family ("QVDF", "KTPZ"), the
// reboots and restarts, the metering reset and the hardware events; for any
// other id "Unknown (ID=..., Param1=..., Param2=...)". The alarms each
// family logs are its own monitor's to describe.
std::string SharedEventText(const UnitRequest::Event& event, const std::string& family);

} // namespace monitor_common
