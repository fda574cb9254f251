// The data side of the main dialog: the record's fields to the controls and
// back, the standard CTs beside them, and the colour cues. The rules between
// fields and record are the engine's (ConfigFields, StandardCts).
#include "ConfigDlg.h"

#include "ConfigIds.h"
#include "FormatStr.h"
#include "StandardCtsFlow.h"
#include "WxFlowUi.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tpz_config {

using namespace ConfigIds;

void ConfigDlg::LoadFields()
{
    // Only the second port entry (index 1) is shown in the boxes.
    fields_ = LoadConfigFields(config_);
    SetItemText(kAddress, FormatStr("%d", ports_.address));
    protocolBox_.SelectData(ports_.ports[1].protocol);
    baudBox_.SelectData(ports_.ports[1].baud);
    parityBox_.SelectData(ports_.ports[1].parity);

    ShowStandardCTs();
    // Set before UpdateData and ApplyColourCues, because the cues are skipped until loaded_ is
    // true.
    loaded_ = true;
    UpdateData(false);
    ApplyColourCues();
}

bool ConfigDlg::StoreFields()
{
    // A range failure still repaints the cues for whatever values the fields now hold.
    if (!UpdateData(true)) {
        ApplyColourCues();
        return false;
    }
    FieldRefusal why = FieldRefusal::kNone;
    if (!StoreConfigFields(fields_, config_, why)) {
        ShowError(FieldRefusalText(why, fields_));
        // A nominal-current refusal moves focus to the kVA edit.
        if (why == FieldRefusal::kNominalCurrent)
            GotoControl(kKva);
        return false;
    }
    // The new auto-zero currents appear.
    UpdateData(false);
    // The standard CTs are recomputed from the stored volts and kVA.
    ShowStandardCTs();
    return true;
}

void ConfigDlg::ShowStandardCTs()
{
    // The standard CTs depend only on volts and kVA.
    standard_ = StandardCtsFor(fields_.volts, fields_.kva);
    SetItemText(kStdGroundOverCurrent, FormatStr("[Standard = %dA]", standard_.groundOverCurrent));
    for (int i = 0; i < kCtCount; ++i) {
        SetItemText(kStdPrimary[i], FormatStr("%d", standard_.primary[i]));
        SetItemText(kStdSecondary[i], FormatStr("%d", standard_.secondary[i]));
    }
    // The warning shows when any CT differs from the standard.
    Item(kNonStandardWarning)->Show(!UsesStandardCTs());
    ApplyColourCues();
}

bool ConfigDlg::UsesStandardCTs() const { return UsesStandardCts(fields_); }

void ConfigDlg::OnSelectStandardCTs()
{
    WxFlowUi ui;
    // When the offer is not taken up, nothing changes.
    if (!OfferStandardCts(fields_, config_, ui))
        return;
    Item(kNonStandardWarning)->Hide();
    UpdateData(false);
    ApplyColourCues();
}

wxColour ConfigDlg::HighlightColour() { return wxColour(255, 255, 64); }

bool ConfigDlg::IsHighlighted(int id) const { return highlighted_.count(id) != 0; }

void ConfigDlg::SetHighlight(int id, bool on)
{
    if (!Item(id))
        return;
    // True only when the set really changed, so colours are set only on a transition.
    bool changed = on ? highlighted_.insert(id).second : highlighted_.erase(id) != 0;
    if (!changed)
        return;
    // The standard ground label gets red text; every other control gets the yellow background
    // (255, 255, 64).
    if (id == kStdGroundOverCurrent)
        SetItemColours(id, on ? *wxRED : wxNullColour, wxNullColour);
    else
        SetItemColours(id, wxNullColour, on ? HighlightColour() : wxNullColour);
}

void ConfigDlg::ApplyColourCues()
{
    // Nothing is coloured before the first LoadFields.
    if (!loaded_)
        return;
    bool groundDiffers = fields_.groundOverCurrent != standard_.groundOverCurrent;
    SetHighlight(kStdGroundOverCurrent, groundDiffers);
    SetHighlight(kGroundOverCurrent, groundDiffers);
    for (int i = 0; i < kCtCount; ++i) {
        SetHighlight(kCtPrimary[i], fields_.ctPrimary[i] != standard_.primary[i]);
        SetHighlight(kCtSecondary[i], fields_.ctSecondary[i] != standard_.secondary[i]);
    }
    // The warning label is always highlighted; whether it is visible is decided by ShowStandardCTs
    // and OnSelectStandardCTs.
    SetHighlight(kNonStandardWarning, true);
}

} // namespace tpz_config
