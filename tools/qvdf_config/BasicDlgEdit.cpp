// The property groups: what is shown for the panel, view and selection,
// and the unit, panel and breaker edits.
#include "BasicDlg.h"

#include "BasicDlgIds.h"
#include "Prompt.h"

#include <wx/radiobut.h>

namespace qvdf_config {

using namespace BasicDlgIds;

namespace {

// Pairs a breaker field with the edit that shows it, so beginning, ending and applying a breaker
// edit can protect or unprotect every breaker edit in one loop.
struct FieldControl {
    BreakerField field;
    int edit;
};

// The breaker group's edits, in the order the fields map them.
const FieldControl kBreakerEdits[] = {
    {BreakerField::Name, kBreakerName},        {BreakerField::Rating, kRating},
    {BreakerField::OcAlarm, kOcAlarm},         {BreakerField::OcWarning, kOcWarning},
    {BreakerField::UcAlarm, kUcAlarm},         {BreakerField::NeutralAlarm, kNeutralAlarm},
    {BreakerField::GroundAlarm, kGroundAlarm}, {BreakerField::Hysteresis, kHysteresis},
};

} // namespace

// EndEdit(1) leaves editMode_ set only when UpdateData(true) refuses the typed values; the
// follow-up EndEdit(2) then cancels, so the caller always continues with no edit open. A breaker
// edit that fails its setpoint check is already closed by CheckCurrentSetpoints, and the second
// call does nothing.
void BasicDlg::ApplyOpenEdit()
{
    if (editMode_ == kNoEdit)
        return;
    EndEdit(1);
    if (editMode_ != kNoEdit)
        EndEdit(2);
}

// The guard matters: EndEdit(2) with no edit open would ask whether to exit.
void BasicDlg::CancelOpenEdit()
{
    if (editMode_ != kNoEdit)
        EndEdit(2);
}

// Fills only the bound values; the caller's UpdateData(false) puts them on screen.
void BasicDlg::LoadUnitGroup()
{
    unitName_ = config_.Unit.UnitName;
    unitAddress_ = config_.Unit.UnitAddr;
    protocolBox_.SelectData(config_.Unit.Protocol);
    baudBox_.SelectData(int(config_.Unit.BaudRate));
    parityBox_.SelectData(config_.Unit.Parity);
}

// panel_ is always 0 or 1 here because SelectPanel masks it.
void BasicDlg::LoadPanelGroup()
{
    const PanelConfig& panel = config_.Panels[size_t(panel_)].Panel;
    panelName_ = panel.PanelName;
    panelPassword_ = panel.Password1;
}

// With force false, choosing the panel already shown does nothing; AdoptConfig passes true so a
// new configuration is shown even on the same panel. The open edit is applied while panel_ still
// names the panel it was typed for. Only bit 0 of the argument is kept, so 2 means panel 0 and 3
// means panel 1.
void BasicDlg::SelectPanel(int panel, bool force)
{
    if (!force && panel == panel_)
        return;
    ApplyOpenEdit();
    panel_ = panel & 1;
    map_.SetPanel(panel_);
    // Before a connection or an offline load the groups are not filled from config_.
    if (Loaded()) {
        LoadUnitGroup();
        LoadPanelGroup();
    }
    // Taken by value because SelectBreaker stores into the same remembered entry.
    const SelectionMemory::Entry remembered = selection_.Get(panel_, view_);
    SelectBreaker(remembered.type, remembered.index);
    SyncMapSelection();
    UpdateData(false);
}

// View 0 is the panel breakers, 1 the auxiliary breakers; each panel and view keeps its own
// selection, so switching back restores the record last chosen there. SelectBreaker does the
// UpdateData(false).
void BasicDlg::SelectView(bool panelBreakers)
{
    view_ = panelBreakers ? 0 : 1;
    map_.SetView(view_);
    const SelectionMemory::Entry remembered = selection_.Get(panel_, view_);
    SelectBreaker(remembered.type, remembered.index);
    SyncMapSelection();
}

void BasicDlg::SelectBreaker(int type, int index)
{
    // Applied before the selection changes, because the fields are about to be reloaded for the
    // new record.
    ApplyOpenEdit();
    selection_.Set(panel_, view_, type, index);
    if (Loaded()) {
        LoadBreakerFields(type, index);
        EnableBreakerRows(type);
    }
    // A breaker edit can only be opened while some record is selected.
    EnableItem(kEditBreaker, type != kSelectNone);
    UpdateData(false);
}

void BasicDlg::SyncMapSelection()
{
    const SelectionMemory::Entry& remembered = selection_.Get(panel_, view_);
    map_.SelectRecord(remembered.type, remembered.index);
}

// The map's request to edit opens nothing when the current panel and view have no selection.
void BasicDlg::EditSelected()
{
    if (CurrentSelection().type != kSelectNone)
        BeginEdit(kBreakerEdit);
}

void BasicDlg::LoadBreakerFields(int type, int index)
{
    fields_ = qvdf_config::LoadBreakerFields(config_.Panels[size_t(panel_)], type, index);
}

bool BasicDlg::StoreBreakerFields(int type, int index)
{
    // A false result makes CheckCurrentSetpoints discard the edit and reload the stored values.
    return qvdf_config::StoreBreakerFields(config_.Panels[size_t(panel_)], type, index, fields_);
}

void BasicDlg::EnableBreakerRows(int type)
{
    // The neutral and ground rows follow the neutral alarm's rule together, so ground current is
    // never enabled where neutral current is not.
    const bool position = FieldEnabled(BreakerField::Position, type);
    EnableItem(kPosition, position);
    EnableItem(kPositionLabel, position);
    const bool under = FieldEnabled(BreakerField::UcAlarm, type);
    for (int id : {kUcAlarm, kUcLabel, kUcUnit})
        EnableItem(id, under);
    const bool neutral = FieldEnabled(BreakerField::NeutralAlarm, type);
    for (int id : {kNeutralAlarm, kGroundAlarm, kNeutralLabel, kNeutralUnit, kGroundLabel, kGroundUnit})
        EnableItem(id, neutral);
}

void BasicDlg::OnUnitType(bool zy)
{
    // Cancelled, not applied: the unit type rewrites config_. When panel A is already shown,
    // SelectPanel returns at once, and only RefreshMap shows the change.
    CancelOpenEdit();
    ApplyUnitType(config_, zy);
    SelectPanel(0, false);
    RefreshMap();
}

void BasicDlg::BeginEdit(int mode)
{
    // Only one group is ever editable: an open edit is applied first. Any mode but unit or panel,
    // including kNoEdit, opens a breaker edit, so editMode_ is never kNoEdit afterwards.
    ApplyOpenEdit();
    switch (mode) {
    case kUnitEdit:
        ProtectItem(kUnitName, false);
        GotoItem(kUnitName);
        EnableItem(kEditUnit, false);
        EnableItem(kCancelUnit, true);
        EnableItem(kApplyUnit, true);
        SetDefaultButton(kApplyUnit);
        break;
    case kPanelEdit:
        ProtectItem(kPanelName, false);
        ProtectItem(kPanelPassword, false);
        GotoItem(kPanelName);
        EnableItem(kEditPanel, false);
        EnableItem(kCancelPanel, true);
        EnableItem(kApplyPanel, true);
        SetDefaultButton(kApplyPanel);
        break;
    default:
        mode = kBreakerEdit;
        BeginBreakerEdit();
        break;
    }
    editMode_ = mode;
}

void BasicDlg::BeginBreakerEdit()
{
    const int type = CurrentSelection().type;
    for (const FieldControl& f : kBreakerEdits)
        if (FieldUnlocked(f.field, type))
            ProtectItem(f.edit, false);
    // Only the fields FieldUnlocked allows for the selected type are made editable; focus starts
    // at Rating for the main feed and at the name for every other type.
    GotoItem(type == kSelectMainFeed ? kRating : kBreakerName);
    EnableItem(kEditBreaker, false);
    EnableItem(kCancelBreaker, true);
    EnableItem(kApplyBreaker, true);
    SetDefaultButton(kApplyBreaker);
}

// Returns a group to its idle state: Edit enabled, Cancel and Apply disabled, Apply no longer the
// default button, and focus back on Edit.
void BasicDlg::CloseGroup(int edit, int cancel, int apply)
{
    EnableItem(edit, true);
    EnableItem(cancel, false);
    ClearDefaultButton(apply);
    EnableItem(apply, false);
    GotoItem(edit);
}

void BasicDlg::EndBreakerEdit()
{
    for (const FieldControl& f : kBreakerEdits)
        ProtectItem(f.edit, true);
    const SelectionMemory::Entry& selected = CurrentSelection();
    // Reloading fields_ from the stored record throws away whatever was typed.
    LoadBreakerFields(selected.type, selected.index);
    CloseGroup(kEditBreaker, kCancelBreaker, kApplyBreaker);
}

void BasicDlg::EndEdit(int action)
{
    // Apply first reads the controls; if UpdateData(true) refuses them, it beeps and returns with
    // the edit still open. Unit apply stores only the name, panel apply the name and password, and
    // breaker apply goes through CheckCurrentSetpoints, which closes the edit itself.
    if (action == 1) {
        if (!UpdateData(true)) {
            Prompt::Beep(800, 50);
            return;
        }
        switch (editMode_) {
        case kNoEdit:
            return;
        case kUnitEdit:
            ProtectItem(kUnitName, true);
            config_.Unit.UnitName = unitName_;
            CloseGroup(kEditUnit, kCancelUnit, kApplyUnit);
            editMode_ = kNoEdit;
            return;
        case kPanelEdit: {
            ProtectItem(kPanelName, true);
            ProtectItem(kPanelPassword, true);
            PanelConfig& panel = config_.Panels[size_t(panel_)].Panel;
            panel.PanelName = panelName_;
            panel.Password1 = panelPassword_;
            CloseGroup(kEditPanel, kCancelPanel, kApplyPanel);
            editMode_ = kNoEdit;
            return;
        }
        default:
            CheckCurrentSetpoints();
            return;
        }
    }

    // Every action other than 1 cancels; the dialog's own Cancel arrives here, so with no edit
    // open it becomes the exit question.
    switch (editMode_) {
    case kNoEdit:
        if (Prompt::Message("Are you sure you want to exit?", Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
            return;
        // The port is closed and the flags cleared before the base class closes the dialog.
        ShutDown();
        TemplateDialog::OnCancel();
        break;
    case kUnitEdit:
        LoadUnitGroup();
        ProtectItem(kUnitName, true);
        ProtectItem(kUnitAddress, true);
        protocolBox_.SetReadOnly(true);
        baudBox_.SetReadOnly(true);
        parityBox_.SetReadOnly(true);
        CloseGroup(kEditUnit, kCancelUnit, kApplyUnit);
        break;
    case kPanelEdit:
        LoadPanelGroup();
        ProtectItem(kPanelName, true);
        ProtectItem(kPanelPassword, true);
        CloseGroup(kEditPanel, kCancelPanel, kApplyPanel);
        break;
    default:
        EndBreakerEdit();
        break;
    }
    // Every cancel branch ends the edit and shows the stored values again.
    editMode_ = kNoEdit;
    UpdateData(false);
}

void BasicDlg::CheckCurrentSetpoints()
{
    const SelectionMemory::Entry& selected = CurrentSelection();
    // The check's message is shown whenever there is one, passed or not. The record is stored only
    // if the check passed and the store accepted the fields. On success the edits are protected,
    // fields_ is reloaded from the stored record and the map redrawn; otherwise EndBreakerEdit
    // restores the old values. Either way the edit ends.
    const SetpointCheck check = qvdf_config::CheckCurrentSetpoints(selected.type, fields_.ocAlarm, fields_.ocWarning,
                                                                   fields_.ucAlarm);
    if (!check.message.empty())
        Prompt::Message(check.message, Prompt::Buttons::Ok, Prompt::Icon::Error);
    if (check.passed && StoreBreakerFields(selected.type, selected.index)) {
        for (const FieldControl& f : kBreakerEdits)
            ProtectItem(f.edit, true);
        // The map shows names and sizes of the record.
        LoadBreakerFields(selected.type, selected.index);
        CloseGroup(kEditBreaker, kCancelBreaker, kApplyBreaker);
        RefreshMap();
    } else {
        // Everything typed in this edit is discarded.
        EndBreakerEdit();
    }
    editMode_ = kNoEdit;
    UpdateData(false);
}

} // namespace qvdf_config
