#pragma once

namespace monitor_common {

// How a monitor's start-up, from the connect dialog to the worker's
// release, ended.
enum class StartupOutcome {
    kLeave,    // the program ends (the user left, or a step it cannot go on from failed)
    kRefused,  // the identification named another device: the channel stays
               // open, the worker is never released
    kReleased, // the unit is attached and the worker polls it
};

} // namespace monitor_common
