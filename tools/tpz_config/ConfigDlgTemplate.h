#pragma once

#include "DialogTemplate.h"

namespace tpz_config {

// Template 102, the main dialog "KTPZ Configuration Tool".
const DialogTemplate& ConfigDlgTemplate();

} // namespace tpz_config
