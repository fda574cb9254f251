#pragma once

#include <string>

struct QvdfConfig;

namespace qvd_monitor {

// Readies the names of a configuration read from the unit for the monitor:
// in the unit name, both panel names and the names of the breakers and
// subfeeds in use, every "." becomes a blank and trailing white space is
// removed.
void CleanConfigNames(QvdfConfig& config);

// The same for one name.
void CleanConfigName(std::string& name);

} // namespace qvd_monitor
