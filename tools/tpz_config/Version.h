#pragma once

namespace tpz_config {

// The program's version text, shown in the title and the About box.
constexpr const char kVersionText[] = "V05.001.00_KCFG    ";

} // namespace tpz_config
