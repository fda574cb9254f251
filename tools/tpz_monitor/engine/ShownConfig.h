#pragma once

#include "TpzUnitConfig.h"

namespace tpz_monitor {

// The configuration record of the unit the window shows, as the start-up
// read it: the window takes its alarm names from it, and its identity texts
// tell the unit from a sibling of the same firmware. A unit whose build
// refuses the read leaves the record blank and read false, so blank texts
// are never taken for a unit's own.
struct ShownConfig {
    TpzUnitConfig record;
    bool read = false; // the record is the unit's
};

} // namespace tpz_monitor
