#pragma once

#include "QvdfConfig.h"

// A full two-panel configuration for the simulated unit: 84 breakers and 16
// subfeeds per panel, every record distinct so that a record sent to the
// wrong place shows.
QvdfConfig FullConfig();
// FullConfig with 3 breakers and 2 subfeeds in each panel: a whole polling
// cycle in few requests.
QvdfConfig SmallConfig();
