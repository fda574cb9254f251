#pragma once

#include <string>

namespace monitor_common {

// Who answers on a port that was opened again after it lost its device, as
// a poller's check of the unit behind it found.
struct Recheck {
    enum class Found {
        kShownUnit, // the unit the window shows: polling goes on
        kOtherUnit, // a different unit, or one the start-up would refuse
        kNoAnswer,  // nobody answered (or the line went again)
        kStopped,   // the stop command came first (answered)
    };

    Found found = Found::kShownUnit;
    // kOtherUnit: the family its identification names ("QVDF", "KTPZ");
    // empty when it named none.
    std::string family;
};

} // namespace monitor_common
