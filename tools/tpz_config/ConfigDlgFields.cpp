// The data side of the main dialog: records to fields and back, the
// nominal-current and standard-CT rules, and the colour cues.
#include "ConfigDlg.h"

#include "ConfigIds.h"
#include "FormatStr.h"
#include "Prompt.h"
#include "ReadOnlyEdit.h"

#include <cmath>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace ConfigIds;

namespace {

// The nominal current above which the neutral's auto-zero current (1.75 %)
// would pass the 1000 A the unit takes.
const double kMaxNominalCurrent = std::floor(CtRules::kMaxAutoZero / 0.0175);

// The standard CT set: the rating for the phases and neutral, a fixed
// primary for ground; every secondary is 1.
constexpr unsigned kStandardSecondary = 1;

unsigned StandardPrimary(int ct, int rating)
{
    return ct == CtRules::kGround ? CtRules::kGroundStandardPrimary : unsigned(rating);
}

void FillStandardCTs(int rating, unsigned (&primary)[kCtCount], unsigned (&secondary)[kCtCount])
{
    for (int i = 0; i < kCtCount; ++i) {
        primary[i] = StandardPrimary(i, rating);
        secondary[i] = kStandardSecondary;
    }
}

} // namespace

void ConfigDlg::LoadFields()
{
    unitName_ = config_.UnitName;
    modelNo_ = config_.ModelNo;
    serialNo_ = config_.SerialNo;
    siteId_ = config_.SiteId;
    tagNo_ = config_.TagNo;

    SetItemText(kAddress, FormatStr("%d", ports_.address));
    protocolBox_.SelectData(ports_.ports[1].protocol);
    baudBox_.SelectData(ports_.ports[1].baud);
    parityBox_.SelectData(ports_.ports[1].parity);

    kva_ = config_.KvaRating;
    volts_ = config_.NominalVolts;
    for (int i = 0; i < kCtCount; ++i) {
        ctPrimary_[i] = config_.Cts[i].Primary;
        ctSecondary_[i] = config_.Cts[i].Secondary;
    }
    CtRules::AutoZeroCurrents(CtRules::NominalCurrent(kva_, volts_), autoZero_);

    overVoltage_ = config_.Thresholds[TpzUnitConfig::kOverVoltage];
    underVoltage_ = config_.Thresholds[TpzUnitConfig::kUnderVoltage];
    phaseOverCurrent_ = config_.Thresholds[TpzUnitConfig::kPhaseOverCurrent];
    neutralOverCurrent_ = config_.Thresholds[TpzUnitConfig::kNeutralOverCurrent];
    groundOverCurrent_ = config_.Thresholds[TpzUnitConfig::kGroundOverCurrent];
    frequencyDeviation_ = config_.Thresholds[TpzUnitConfig::kFrequencyDeviation] / 10.0f;
    voltageThd_ = config_.Thresholds[TpzUnitConfig::kVoltageThd];
    hysteresis_ = config_.Thresholds[TpzUnitConfig::kHysteresis];
    for (int i = 0; i < kAlarmCount; ++i)
        alarmNames_[i] = config_.AlarmNames[i];

    ShowStandardCTs();
    loaded_ = true;
    UpdateData(false);
    ApplyColourCues();
}

bool ConfigDlg::CheckNominalCurrent()
{
    double exact = CtRules::NominalCurrentExact(kva_, volts_);
    if (!std::isfinite(exact) || exact <= kMaxNominalCurrent)
        return true;
    ShowError(FormatStr("Nominal Power %u kVA at Nominal Volts %u V gives a nominal current of %.0f A.\n"
                        "The unit takes at most %.0f A (auto-zero currents up to 1000 A).",
                        kva_, volts_, std::floor(exact), kMaxNominalCurrent));
    GotoControl(kKva);
    return false;
}

bool ConfigDlg::StoreFields()
{
    if (!UpdateData(true)) {
        ApplyColourCues();
        return false;
    }
    if (unitName_.empty())
        return ShowError("Unit Name cannot be left blank");
    // Checked before anything reaches the record, so a refusal stores nothing.
    if (!CheckNominalCurrent())
        return false;

    config_.UnitName = unitName_;
    config_.ModelNo = modelNo_;
    config_.SerialNo = serialNo_;
    config_.SiteId = siteId_;
    config_.TagNo = tagNo_;

    uint16_t nominal = CtRules::NominalCurrent(kva_, volts_);
    CtRules::AutoZeroCurrents(nominal, autoZero_);
    for (int i = 0; i < kCtCount; ++i) {
        config_.Cts[i].Primary = uint16_t(ctPrimary_[i]);
        config_.Cts[i].Secondary = uint16_t(ctSecondary_[i]);
        config_.Cts[i].AutoZero = autoZero_[i];
    }
    config_.KvaRating = uint16_t(kva_);
    config_.NominalVolts = uint16_t(volts_);
    config_.NominalCurrent = nominal;

    UpdateData(false);
    ShowStandardCTs();

    config_.Thresholds[TpzUnitConfig::kOverVoltage] = uint16_t(overVoltage_);
    config_.Thresholds[TpzUnitConfig::kUnderVoltage] = uint16_t(underVoltage_);
    config_.Thresholds[TpzUnitConfig::kPhaseOverCurrent] = uint16_t(phaseOverCurrent_);
    config_.Thresholds[TpzUnitConfig::kNeutralOverCurrent] = uint16_t(neutralOverCurrent_);
    config_.Thresholds[TpzUnitConfig::kGroundOverCurrent] = uint16_t(groundOverCurrent_);
    config_.Thresholds[TpzUnitConfig::kFrequencyDeviation] = uint16_t(frequencyDeviation_ * 10.0f + 0.5f);
    config_.Thresholds[TpzUnitConfig::kVoltageThd] = uint16_t(voltageThd_);
    config_.Thresholds[TpzUnitConfig::kHysteresis] = uint16_t(hysteresis_);
    for (int i = 0; i < kAlarmCount; ++i)
        config_.AlarmNames[i] = alarmNames_[i];
    return true;
}

void ConfigDlg::ShowStandardCTs()
{
    FillStandardCTs(CtRules::StandardCTRating(int(volts_), int(kva_)), stdPrimary_, stdSecondary_);
    stdGroundOverCurrent_ = CtRules::StandardGroundOverCurrent(kva_);
    SetItemText(kStdGroundOverCurrent, FormatStr("[Standard = %dA]", stdGroundOverCurrent_));
    for (int i = 0; i < kCtCount; ++i) {
        SetItemText(kStdPrimary[i], FormatStr("%d", stdPrimary_[i]));
        SetItemText(kStdSecondary[i], "1");
    }
    Item(kNonStandardWarning)->Show(!UsesStandardCTs());
    ApplyColourCues();
}

bool ConfigDlg::UsesStandardCTs() const
{
    int rating = CtRules::StandardCTRating(int(volts_), int(kva_));
    for (int i = 0; i < kCtCount; ++i) {
        if (ctPrimary_[i] != StandardPrimary(i, rating) || ctSecondary_[i] != kStandardSecondary)
            return false;
    }
    return true;
}

void ConfigDlg::SelectStandardCTs()
{
    FillStandardCTs(CtRules::StandardCTRating(int(volts_), int(kva_)), ctPrimary_, ctSecondary_);
    Item(kNonStandardWarning)->Hide();
}

void ConfigDlg::OnSelectStandardCTs()
{
    if (UsesStandardCTs())
        return;
    if (Prompt::Message("Do you want to select the standard CTs for this kVA and voltage combination?",
                        Prompt::Buttons::YesNo)
        != Prompt::Answer::Yes)
        return;
    SelectStandardCTs();
    for (int i = 0; i < kCtCount; ++i) {
        config_.Cts[i].Primary = uint16_t(ctPrimary_[i]);
        config_.Cts[i].Secondary = uint16_t(ctSecondary_[i]);
    }
    UpdateData(false);
    ApplyColourCues();
}

wxColour ConfigDlg::HighlightColour() { return wxColour(255, 255, 64); }

bool ConfigDlg::IsHighlighted(int id) const { return highlighted_.count(id) != 0; }

void ConfigDlg::SetHighlight(int id, bool on)
{
    if (!Item(id))
        return;
    bool changed = on ? highlighted_.insert(id).second : highlighted_.erase(id) != 0;
    if (!changed)
        return;
    if (id == kStdGroundOverCurrent)
        SetItemColours(id, on ? *wxRED : wxNullColour, wxNullColour);
    else
        SetItemColours(id, wxNullColour, on ? HighlightColour() : wxNullColour);
}

void ConfigDlg::ApplyColourCues()
{
    if (!loaded_)
        return;
    bool groundDiffers = groundOverCurrent_ != stdGroundOverCurrent_;
    SetHighlight(kStdGroundOverCurrent, groundDiffers);
    SetHighlight(kGroundOverCurrent, groundDiffers);
    for (int i = 0; i < kCtCount; ++i) {
        SetHighlight(kCtPrimary[i], ctPrimary_[i] != stdPrimary_[i]);
        SetHighlight(kCtSecondary[i], ctSecondary_[i] != stdSecondary_[i]);
    }
    SetHighlight(kNonStandardWarning, true);
}
