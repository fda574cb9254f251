#pragma once

namespace qvdf_config {

// The program's version text, shown in the title and the About box.
constexpr const char kVersionText[] = "V05.001.12_ Jan 20 2021";

} // namespace qvdf_config
