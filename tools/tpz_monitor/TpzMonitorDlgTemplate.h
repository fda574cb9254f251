#pragma once

#include "DialogTemplate.h"

namespace tpz_monitor {

// Template 102, TpzMonitor's main window, with the CPLD service panel and
// the detailed-view fields hidden. The window as built is the tall one;
// kCpldStripUnits is how much shorter it is while the panel is hidden.
constexpr int kCpldStripUnits = 123;
const DialogTemplate& TpzMonitorDlgTemplate();

} // namespace tpz_monitor
