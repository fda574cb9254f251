/*
 * Moves values between the unit record and the main window's fields. LoadConfigFields copies the
 * record out and recomputes the auto-zero currents from kVA and volts. StoreConfigFields checks
 * the fields first and writes only when both checks pass, so a refusal leaves the record
 * unchanged. FieldRefusalText turns a refusal into its message.
 */
#include "ConfigFields.h"

#include "FormatStr.h"

#include <cmath>

namespace tpz_config {

using Threshold = TpzUnitConfig::Threshold;

ConfigFields LoadConfigFields(const TpzUnitConfig& config)
{
    ConfigFields f;
    f.unitName = config.UnitName;
    f.modelNo = config.ModelNo;
    f.serialNo = config.SerialNo;
    f.siteId = config.SiteId;
    f.tagNo = config.TagNo;
    f.kva = config.KvaRating;
    f.volts = config.NominalVolts;
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        f.ctPrimary[i] = config.Cts[i].Primary;
        f.ctSecondary[i] = config.Cts[i].Secondary;
    }
    // The auto-zero currents come from kVA and volts, not from the record. For example, 225 kVA at
    // 208 V gives 624.52 A, stored truncated as 624, so X, Y and Z show 6.24 A and neutral shows
    // 10.92 A.
    CtRules::AutoZeroCurrents(CtRules::NominalCurrent(f.kva, f.volts), f.autoZero);
    f.overVoltage = config.Thresholds[Threshold::kOverVoltage];
    f.underVoltage = config.Thresholds[Threshold::kUnderVoltage];
    f.phaseOverCurrent = config.Thresholds[Threshold::kPhaseOverCurrent];
    f.neutralOverCurrent = config.Thresholds[Threshold::kNeutralOverCurrent];
    f.groundOverCurrent = config.Thresholds[Threshold::kGroundOverCurrent];
    // The record holds tenths of a hertz, so a stored 5 shows as 0.5 Hz.
    f.frequencyDeviation = config.Thresholds[Threshold::kFrequencyDeviation] / 10.0f;
    f.voltageThd = config.Thresholds[Threshold::kVoltageThd];
    f.hysteresis = config.Thresholds[Threshold::kHysteresis];
    for (int i = 0; i < TpzUnitConfig::kAlarmNameCount; ++i)
        f.alarmNames[i] = config.AlarmNames[i];
    return f;
}

void StoreCtRatios(const ConfigFields& fields, TpzUnitConfig& config)
{
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        // The cast keeps the low 16 bits, so a primary of 70000 is stored as 4464.
        config.Cts[i].Primary = uint16_t(fields.ctPrimary[i]);
        config.Cts[i].Secondary = uint16_t(fields.ctSecondary[i]);
    }
}

bool StoreConfigFields(ConfigFields& fields, TpzUnitConfig& config, FieldRefusal& why)
{
    why = FieldRefusal::kNone;
    // The blank name is checked first, so when both checks fail only kBlankUnitName is reported.
    if (fields.unitName.empty())
        why = FieldRefusal::kBlankUnitName;
    // Refused rather than stored with auto-zero currents the unit cannot take.
    else if (!CtRules::NominalCurrentFits(fields.kva, fields.volts))
        why = FieldRefusal::kNominalCurrent;
    if (why != FieldRefusal::kNone)
        return false;

    config.UnitName = fields.unitName;
    config.ModelNo = fields.modelNo;
    config.SerialNo = fields.serialNo;
    config.SiteId = fields.siteId;
    config.TagNo = fields.tagNo;

    // The auto-zero currents are recomputed from the stored nominal current, so the record and the
    // fields end up holding the same values.
    const uint16_t nominal = CtRules::NominalCurrent(fields.kva, fields.volts);
    CtRules::AutoZeroCurrents(nominal, fields.autoZero);
    StoreCtRatios(fields, config);
    for (int i = 0; i < CtRules::kCtCount; ++i)
        config.Cts[i].AutoZero = fields.autoZero[i];
    config.KvaRating = uint16_t(fields.kva);
    config.NominalVolts = uint16_t(fields.volts);
    config.NominalCurrent = nominal;

    config.Thresholds[Threshold::kOverVoltage] = uint16_t(fields.overVoltage);
    config.Thresholds[Threshold::kUnderVoltage] = uint16_t(fields.underVoltage);
    config.Thresholds[Threshold::kPhaseOverCurrent] = uint16_t(fields.phaseOverCurrent);
    config.Thresholds[Threshold::kNeutralOverCurrent] = uint16_t(fields.neutralOverCurrent);
    config.Thresholds[Threshold::kGroundOverCurrent] = uint16_t(fields.groundOverCurrent);
    // Rounds half up to tenths of a hertz. For example, 0.46 Hz gives 4.6 + 0.5 = 5.1, stored as
    // 5, and 0.44 Hz gives 4.9, stored as 4.
    config.Thresholds[Threshold::kFrequencyDeviation] = uint16_t(fields.frequencyDeviation * 10.0f + 0.5f);
    config.Thresholds[Threshold::kVoltageThd] = uint16_t(fields.voltageThd);
    config.Thresholds[Threshold::kHysteresis] = uint16_t(fields.hysteresis);
    for (int i = 0; i < TpzUnitConfig::kAlarmNameCount; ++i)
        config.AlarmNames[i] = fields.alarmNames[i];
    return true;
}

std::string FieldRefusalText(FieldRefusal why, const ConfigFields& fields)
{
    switch (why) {
    case FieldRefusal::kNone:
        return {};
    case FieldRefusal::kBlankUnitName:
        return "Unit Name cannot be left blank";
    case FieldRefusal::kNominalCurrent:
        // The current is floored, which for these positive values equals the truncation
        // NominalCurrentFits checks, so the message names the value that was refused.
        return FormatStr("Nominal Power %u kVA at Nominal Volts %u V gives a nominal current of %.0f A.\n"
                         "The unit takes at most %.0f A (auto-zero currents up to 1000 A).",
                         fields.kva, fields.volts, std::floor(CtRules::NominalCurrentExact(fields.kva, fields.volts)),
                         CtRules::kMaxNominalCurrent);
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace tpz_config
