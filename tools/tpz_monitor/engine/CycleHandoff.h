#pragma once

#include "CycleRecord.h"
#include "Handoff.h"

namespace tpz_monitor {

// The worker's cycle records on their way to the window: the records put
// since the last take wait as one, each part the newest read.
using CycleHandoff = monitor_common::Handoff<CycleRecord>;

} // namespace tpz_monitor
