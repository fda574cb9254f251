#pragma once

#include "TpzUser.h"

#include <cstdint>
#include <string>

namespace tpz_monitor {

// The value the EPO command writes to CPLD register 1: a setting of the
// program, the units' own value unless the user's settings name another.
constexpr uint16_t kDefaultEpoGuard = TpzUser::kEpoGuard;
constexpr const char kEpoGuardSetting[] = "TpzMonitor.EpoGuard";

// The guard as the setting writes it: a decimal number or one in hexadecimal
// after "0x" (either case), 0 to 65535, blanks around it allowed. False,
// guard left alone, for anything else.
bool ParseEpoGuard(const std::string& text, uint16_t& guard);

} // namespace tpz_monitor
