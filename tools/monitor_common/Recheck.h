#pragma once

#include <string>

namespace monitor_common {

// Who answers on a port whose unit is not known to be the one shown (the
// port was reopened, the line went silent or lost a reply), as a poller's
// check of the unit behind it found.
struct Recheck {
    enum class Found {
        kShownUnit, // the unit the window shows: polling goes on
        kOtherUnit, // a different unit, or one the start-up would refuse
        kNoAnswer,  // nobody answered (or the line went again)
        kStopped,   // the stop command came first (answered)
    };
    // How much of the unit the check reads.
    enum class Depth {
        // A reply lost on a live line: what tells the unit from its
        // siblings at a few requests' cost.
        kQuick,
        // After a silence, a reopened port or another unit: all that the
        // start-up compares.
        kWhole,
    };

    Found found = Found::kShownUnit;
    // kOtherUnit: the family its identification names ("QVDF", "KTPZ");
    // empty when it named none.
    std::string family;

    // The check found the unit the window shows.
    static Recheck ShownUnit() { return Recheck{Found::kShownUnit, {}}; }
};

} // namespace monitor_common
