#pragma once

struct PortSettings;
struct TpzUnitConfig;

namespace tpz_config {

// The built-in records of demo mode (the program run without a unit).
void FillDemoValues(PortSettings& ports, TpzUnitConfig& config);

} // namespace tpz_config
