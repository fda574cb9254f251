#pragma once

#include "QvdfConfig.h"

#include <array>
#include <cstdint>
#include <string>

namespace qvd_monitor {

// The values the read-only configuration views show, taken from the stored
// configuration unchanged except where the view says: CT numbers one
// higher (127, no CT, shows as 128) and the breaker's position as its
// panel slot. The views only show these; no stored value is range-checked,
// so a value outside an edit range never keeps a view from closing.

struct BreakerViewValues {
    std::string PanelName, Name;
    uint32_t Slot = 0, Poles = 0;
    std::array<uint32_t, 3> CtNumbers{};
    uint32_t Rating = 0, OverCurrentAlarm = 0, OverCurrentWarning = 0, UnderCurrentAlarm = 0, Hysteresis = 0;
};

struct SubfeedViewValues {
    std::string Name;
    std::array<int32_t, 6> CtNumbers{}; // X, Y, Z, N, G, second G
    uint32_t Rating = 0, OverCurrentAlarm = 0, OverCurrentWarning = 0, NeutralOverCurrent = 0, GroundOverCurrent = 0;
};

struct PanelViewValues {
    std::string PanelName;
    uint32_t MainVoltageRating = 0, OverVoltageSetpoint = 0, UnderVoltageSetpoint = 0;
    uint32_t SubfeedCnt = 0, BreakerCnt = 0;
    SubfeedViewValues MainFeed; // its Name is not shown
};

// False, leaving values alone, for a panel or record index the
// configuration has no record for.
bool BreakerView(const QvdfConfig& config, int panel, int index, BreakerViewValues& values);
bool SubfeedView(const QvdfConfig& config, int panel, int index, SubfeedViewValues& values);
bool PanelView(const QvdfConfig& config, int panel, PanelViewValues& values);

} // namespace qvd_monitor
