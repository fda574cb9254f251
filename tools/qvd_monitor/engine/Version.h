#pragma once

namespace qvd_monitor {

// The program's version text, shown in the title and the About box.
constexpr const char kVersionText[] = "V05.001.00_QMON    ";

} // namespace qvd_monitor
