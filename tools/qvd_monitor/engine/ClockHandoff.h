#pragma once

#include "Handoff.h"

#include <string>
#include <utility>

namespace qvd_monitor {

// The unit clock as the window shows it; a newer reading replaces one the
// window has not taken yet.
struct ClockText {
    std::string text;

    void Update(ClockText&& newer) { *this = std::move(newer); }
};

using ClockHandoff = monitor_common::Handoff<ClockText>;

} // namespace qvd_monitor
