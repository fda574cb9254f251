#pragma once

class FlowUi;
struct QvdfConfig;

namespace qvdf_config {

// On adoption of a large panel's configuration: detects the unit type from
// the connectors (DetectUnitType, which writes it to panel A) and tells the
// user what was found, or that nothing was. The type for the window's
// radios: 0 unknown, 1 ZY, 2 other.
int AnnounceUnitType(QvdfConfig& config, FlowUi& ui);

} // namespace qvdf_config
