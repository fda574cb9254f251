// Viewing and editing, Apply, Cancel, Install, Set Time and Exit.
#include "ConfigDlg.h"

#include "ConfigIds.h"
#include "ConfigStartup.h"
#include "PasswordDlg.h"
#include "Prompt.h"
#include "WxFlowUi.h"

namespace tpz_config {

using namespace ConfigIds;

void ConfigDlg::SetEditMode(bool editing)
{
    // Kept as 0 or 1; OnCancel tests for 1.
    editMode_ = editing ? 1 : 0;
    EnableItem(kEdit, !editing);
    EnableItem(kApply, editing);
    EnableItem(kCancelEdit, editing);
    EnableItem(kSetTime, !editing);
    // Install is offered only outside editing, and only once an Apply has stored edits into
    // config_.
    EnableItem(kInstall, !editing && applied_);
    EnableItem(kExit, !editing);

    int defaultButton = editing ? kApply : kEdit;
    SetDefaultButton(defaultButton);
    // Focus goes to the default button and then to the unit name, which keeps it.
    GotoItem(defaultButton);
    GotoItem(kUnitName);
    // In view mode the editable fields are protected again.
    for (int id : kEditableFields)
        ProtectItem(id, !editing);
}

void ConfigDlg::OnEdit()
{
    // The password is asked for once per run; after it is accepted, Edit unlocks at once.
    if (!passwordAccepted_) {
        PasswordDlg password(this, options_.editPassword);
        if (Prompt::RunModal(password) != wxID_OK) {
            ShowError("You must enter a password to edit the configuration");
            return;
        }
        passwordAccepted_ = true;
    }
    SetEditMode(true);
}

void ConfigDlg::OnCancelEdit()
{
    LoadFields();
    SetEditMode(false);
}

void ConfigDlg::OnApply()
{
    if (!StoreFields())
        return;
    applied_ = true;
    SetEditMode(false);
}

void ConfigDlg::OnCancel()
{
    // Closing while editing discards the edits instead of exiting.
    if (editMode_ == 1)
        OnCancelEdit();
    else
        OnExit();
}

void ConfigDlg::OnExit()
{
    if (Prompt::Message(kAskExit, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    ShutDown();
    // The port is closed before the dialog ends.
    TemplateDialog::OnCancel();
}

void ConfigDlg::ShutDown() { engine_.Disconnect(); }

void ConfigDlg::OnInstall()
{
    SetEditMode(false);
    WxFlowUi ui;
    // After a successful install the record counts as the unit's, so a later Install does not ask
    // again.
    if (engine_.Install(config_, configFromUnit_, ui))
        configFromUnit_ = true;
}

void ConfigDlg::OnSetTime()
{
    WxFlowUi ui;
    engine_.SetClock(ui);
}

} // namespace tpz_config
