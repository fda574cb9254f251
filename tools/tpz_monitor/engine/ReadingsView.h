#pragma once

#include "TpzReadings.h"

#include <array>
#include <string>
#include <vector>

// What the monitor window shows of a readings record, the energy counter
// and the alarms: control ids and texts, so the window only writes them.

// Control ids of the single fields.
enum ReadingsField : int {
    kFrequencyField = 1107,
    kClockField = 1079,
    kKwhField = 1047,
};

// The nine fields shown only in the detailed view, in the order they are
// shown and hidden.
constexpr std::array<int, 9> kDetailFieldIds = {1040, 1002, 1041, 1004, 1042, 1006, 1045, 1049, 1102};

// The alarm check boxes, by alarm entry 0..14.
constexpr std::array<int, TpzReadings::kAlarmCount> kAlarmBoxIds = {1043, 1057, 1058, 1060, 1071, 1072, 1073, 1074,
                                                                    1075, 1059, 1087, 1088, 1089, 1090, 1091};
// The customer alarm boxes (entries 10..14), whose captions the unit names.
constexpr std::array<int, 5> kCustomerAlarmBoxIds = {1087, 1088, 1089, 1090, 1091};

struct FieldText {
    int id;
    std::string text;
};

// Every readings field with its text, in the order the window writes them:
// the detailed view shows more decimals. Values are shown as the record
// holds them; fractions as percentages, per-phase W and VA in k units, the
// total power as it arrives. Hidden fields are in the list in both views.
std::vector<FieldText> FormatReadings(const TpzReadings& readings, bool detailed);

// Every field that shows a value the unit sent: the readings fields, the
// energy counter and the unit clock.
std::vector<int> ValueFieldIds();

// The kWh field's text.
std::string FormatKwh(float kwh, bool detailed);

// The alarm boxes' ticks, by alarm entry: the latched flag (bit 2) of each
// entry. The boxes show exactly this; a click on them changes nothing until
// the next readings.
std::array<bool, TpzReadings::kAlarmCount> AlarmBoxStates(const TpzReadings& readings);
