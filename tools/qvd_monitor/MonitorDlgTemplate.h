#pragma once

#include "DialogTemplate.h"
#include "MenuTemplate.h"

namespace qvd_monitor {

// Template 102 and menu 138 of the monitor window.
const DialogTemplate& MonitorTemplate();
const MenuTemplate& MonitorMenu();

} // namespace qvd_monitor
