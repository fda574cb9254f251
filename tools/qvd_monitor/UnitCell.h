#pragma once

#include "UnitText.h"

#include <string>

namespace qvd_monitor {

// A list cell takes UTF-8; a unit's text is Windows-1252 bytes.
inline std::string UnitCell(const std::string& unitText) { return std::string(UnitText::ToWx(unitText).utf8_str()); }

} // namespace qvd_monitor
