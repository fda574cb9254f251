#pragma once

#include "TpzReadings.h"

#include <array>
#include <string>
#include <vector>

namespace tpz_monitor {

// What the monitor shows of a readings record, the energy counter and the
// alarms, as texts and ticks: which field each goes to is the window's.

// The quantities of a readings record that have a text of their own. The
// voltages go by channel 0..5 (a, b, c, x, y, z); Amps and CrestFactor by
// current channel 0..4 (x, y, z, n, g); the phase values by phase 0..2;
// Frequency and the totals have channel 0 only.
enum class Reading {
    Frequency,
    LineVolts,
    PhaseVolts,
    VoltsThd,
    Amps,
    CrestFactor,
    AmpsThd,
    KFactor,
    Kw,
    Kva,
    PowerFactor,
    LoadAmps,
    LoadPercent,
    TotalKw,
    TotalKva,
    TotalPowerFactor,
};

struct ReadingText {
    Reading reading;
    int channel;
    std::string text;
};

// Every text of the record, in the order the window writes them: the
// detailed view shows more decimals. Values are shown as the record holds
// them; fractions as percentages, per-phase W and VA in k units, the total
// power as it arrives. The texts of the detailed view only are in the list
// in both views.
std::vector<ReadingText> FormatReadings(const TpzReadings& readings, bool detailed);

// The kWh text.
std::string FormatKwh(float kwh, bool detailed);

// The latched flag (bit 2) of each alarm entry: what its alarm box shows.
std::array<bool, TpzReadings::kAlarmCount> LatchedAlarms(const TpzReadings& readings);

} // namespace tpz_monitor
