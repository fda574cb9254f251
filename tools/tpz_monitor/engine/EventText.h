#pragma once

#include "TpzUser.h"

#include <cstdint>
#include <string>

namespace tpz_monitor {

// The event list's texts; the times' texts are both monitors'
// (UnitTimeText).

// The event list's description of one entry, by its id.
std::string FormatEvent(const TpzUser::Event& event);

} // namespace tpz_monitor
