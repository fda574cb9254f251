#pragma once

#include "CtRules.h"
#include "TpzUnitConfig.h"

#include <string>

namespace tpz_config {

// TpzConfig's record fields as the main window shows them: the five
// identification texts, kVA and volts, the CT ratios with their auto-zero
// currents, the alarm thresholds and the customer alarm descriptions. The
// port settings are shown only and are no part of them.
struct ConfigFields {
    std::string unitName, modelNo, serialNo, siteId, tagNo;
    unsigned kva = 0, volts = 0;
    // In the CT order X, Y, Z, neutral, ground.
    unsigned ctPrimary[CtRules::kCtCount] = {};
    unsigned ctSecondary[CtRules::kCtCount] = {};
    float autoZero[CtRules::kCtCount] = {}; // amperes; follow from kVA and volts
    unsigned overVoltage = 0, underVoltage = 0, phaseOverCurrent = 0, neutralOverCurrent = 0, groundOverCurrent = 0;
    float frequencyDeviation = 0; // hertz
    unsigned voltageThd = 0;
    unsigned hysteresis = 0; // seconds
    std::string alarmNames[TpzUnitConfig::kAlarmNameCount];
};

// Why fields that passed their range checks cannot go to the record.
enum class FieldRefusal {
    kNone,
    kBlankUnitName,
    kNominalCurrent, // kVA and volts give a current whose auto-zero currents the unit cannot take
};

// The record's values as the fields show them: 16-bit words zero-extended,
// the frequency deviation from tenths of a hertz; the auto-zero currents
// follow from kVA and volts (the record's own are not read).
ConfigFields LoadConfigFields(const TpzUnitConfig& config);

// The fields into the record: the texts, kVA and volts, the CT ratios and
// thresholds as their low 16 bits, the frequency deviation in tenths of a
// hertz (rounded half up), the nominal current and the auto-zero currents of
// the rule, which the fields take too. The CT entries' other words and
// flag, the eleven values and the local value stay as they are. False, with
// nothing written and why set, when a check refuses the fields.
bool StoreConfigFields(ConfigFields& fields, TpzUnitConfig& config, FieldRefusal& why);

// The record's five CT entries take the fields' ratios (low 16 bits) and
// nothing else.
void StoreCtRatios(const ConfigFields& fields, TpzUnitConfig& config);

// The error text of a refusal, naming the fields' values.
std::string FieldRefusalText(FieldRefusal why, const ConfigFields& fields);

} // namespace tpz_config
