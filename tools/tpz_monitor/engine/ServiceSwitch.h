#pragma once

#include <string>

namespace tpz_monitor {

// True when the command line ends with the word "SERVICE" in any case,
// whatever stands before it (so "NoService" counts, "SERVICE " does not).
bool EndsWithServiceWord(const std::string& commandLine);

} // namespace tpz_monitor
