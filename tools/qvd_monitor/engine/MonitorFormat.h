#pragma once

#include "BreakerConfig.h"
#include "PanelReadings.h"
#include "ReadingsStore.h"
#include "SubfeedConfig.h"

#include <array>
#include <cstdint>
#include <string>

namespace qvd_monitor {

// The monitor window's value rules, free of any toolkit: the text of every
// shown value, the alarm byte of the chosen view, the status images and the
// field colours. A CT number outside the unit's table is treated as "no CT",
// and a rating of 0 gives "----" for the load percentage, so no value from
// the unit can index past a table or divide by zero.

enum class AlarmView { Raw = 0, Filtered = 1, Latched = 2 };

// The images of the breaker and subfeed lists; the numbers are the image
// list indexes. Stale shows no state at all, for a row whose readings are
// from before the unit stopped answering: neither an alarm, nor a load,
// nor idle is known then.
enum class StatusImage { Load = 0, Warning = 1, Alarm = 2, Idle = 3, Stale = 4 };

// Field colours: Default keeps the toolkit's colours; Plain is the normal
// text on white; Alarm white text on red; Warning normal text on yellow;
// Stale grey text, for a value from before the unit stopped answering.
enum class FieldColour { Default, Plain, Alarm, Warning, Stale };

// The readings of the CT number ct, or null for 127 and any number outside
// the table.
const CtReadings* CtOf(const ReadingsStore::CtTable& cts, unsigned ct);

// "%.4lf" below 10, "%.3lf" below 100, "%.2lf" below 1000, "%.1lf" below
// 10000, else "%.0lf"; the format is chosen before rounding.
std::string FormatCurrent(double value);

uint8_t PickAlarm(const AlarmState& state, AlarmView view);

struct PhaseTexts {
    std::string IRms, IPct, IThd, ICf, Vll, Vln, VThd, VCf, Power, Va, Pf;
};

struct MainReadingsTexts {
    std::array<PhaseTexts, PanelReadings::kPhases> Phases;
    std::string Ground, Neutral, PanelKwh, TotalPower, TotalVa, TotalPf;
};

MainReadingsTexts FormatMainReadings(const SubfeedConfig& mainFeed, const PanelReadings& readings,
                                     const ReadingsStore::CtTable& cts);

// Column texts of a list row: the breaker list has 10 columns, the subfeed
// list 12; column 0 is the name.
constexpr int kBreakerColumns = 10;
constexpr int kSubfeedColumns = 12;
using BreakerRowTexts = std::array<std::string, kBreakerColumns>;
using SubfeedRowTexts = std::array<std::string, kSubfeedColumns>;

BreakerRowTexts FormatBreakerRow(const BreakerConfig& breaker, const BranchReadings& readings,
                                 const ReadingsStore::CtTable& cts);
SubfeedRowTexts FormatSubfeedRow(const SubfeedConfig& subfeed, const BranchReadings& readings,
                                 const ReadingsStore::CtTable& cts);

// A row's status image from its stored readings in the alarm view; Stale
// whatever they hold while stale (the readings are from before the unit
// stopped answering).
StatusImage BreakerImage(const BranchReadings& readings, AlarmView view, bool stale);
StatusImage SubfeedImage(const BranchReadings& readings, AlarmView view, bool stale);

// Colours of the main readings fields.
FieldColour PanelNameColour(const PanelReadings& readings);
FieldColour PhaseCurrentColour(const PanelReadings& readings, AlarmView view);
FieldColour GroundColour(const PanelReadings& readings, AlarmView view);
FieldColour NeutralColour(const PanelReadings& readings, AlarmView view);
FieldColour LineVoltageColour(const PanelReadings& readings, AlarmView view);

} // namespace qvd_monitor
