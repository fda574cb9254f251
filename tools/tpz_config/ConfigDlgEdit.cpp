// Viewing and editing, Apply, Cancel, Install, Set Time and Exit.
#include "ConfigDlg.h"

#include "BusyCursor.h"
#include "ConfigIds.h"
#include "PasswordDlg.h"
#include "Prompt.h"
#include "TpzUser.h"

#include <ctime>

using namespace ConfigIds;

namespace {

constexpr int kCommitTimeoutMs = 3000;
constexpr int kDemoInstallPauseMs = 2500;
constexpr int kInstallPauseMs = 1000;
constexpr int kClockAttempts = 3;

const char kInstalled[] = "Successfully installed the configuration";
const char kClockSet[] = "Successfully set KTPZ clock time to ";

} // namespace

void ConfigDlg::SetEditMode(bool editing)
{
    editMode_ = editing ? 1 : 0;
    EnableItem(kEdit, !editing);
    EnableItem(kApply, editing);
    EnableItem(kCancelEdit, editing);
    EnableItem(kSetTime, !editing);
    EnableItem(kInstall, !editing && applied_);
    EnableItem(kExit, !editing);

    int defaultButton = editing ? kApply : kEdit;
    SetDefaultButton(defaultButton);
    GotoItem(defaultButton);
    GotoItem(kUnitName);
    for (int id : kEditableFields)
        ProtectItem(id, !editing);
}

void ConfigDlg::OnEdit()
{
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
    if (editMode_ == 1)
        OnCancelEdit();
    else
        OnExit();
}

void ConfigDlg::OnExit()
{
    if (Prompt::Message("Are you sure you want to exit?", Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    ShutDown();
    TemplateDialog::OnCancel();
}

void ConfigDlg::ShutDown()
{
    if (link_.IsOpen())
        link_.Close();
}

void ConfigDlg::OnInstall()
{
    SetEditMode(false);
    if (options_.demoMode) {
        {
            BusyCursor busy;
            Prompt::Pause(kDemoInstallPauseMs);
        }
        Prompt::Message(kInstalled);
        return;
    }
    // A record that was not read from the unit (a failed read left it
    // blank) is written over the unit's only when the user says so.
    if (!configFromUnit_
        && Prompt::Message("The configuration shown was not read from the unit.\n\n"
                           "Install it anyway and replace the unit's configuration?",
                           Prompt::Buttons::YesNo, Prompt::Icon::Warning)
            != Prompt::Answer::Yes)
        return;
    if (InstallToUnit())
        Prompt::Message(kInstalled);
}

bool ConfigDlg::InstallToUnit()
{
    const char* failure = nullptr;
    {
        // The commit alone may wait 10 s (the channel's commit wait) for the
        // unit's reply.
        BusyCursor busy;
        TpzUser unit(link_, kUnitAddress);
        if (!unit.WriteUnitConfig(config_)) {
            failure = "Failed to write the configuration";
        } else {
            link_.SetTimeout(kCommitTimeoutMs);
            bool committed = unit.CommitConfig();
            link_.ResetTimeout();
            if (!committed) {
                failure = "Failed to commit the configuration";
            } else {
                // The unit restarts before it can answer, so the reply is not awaited as proof.
                unit.Restart();
                Prompt::Pause(kInstallPauseMs);
            }
        }
    }
    if (failure)
        return ShowError(failure);
    configFromUnit_ = true;
    return true;
}

std::string ConfigDlg::ClockText(int64_t time) const
{
    std::time_t t = static_cast<std::time_t>(time);
    char text[64] = {};
    if (!ctime_r(&t, text))
        return std::string();
    return text;
}

void ConfigDlg::OnSetTime()
{
    if (options_.demoMode) {
        Prompt::Message(kClockSet + ClockText(std::time(nullptr)), Prompt::Buttons::Ok, Prompt::Icon::Information);
        return;
    }
    if (Prompt::Message("Do you want to set the KTPZ's clock using the PC clock?", Prompt::Buttons::YesNo)
        != Prompt::Answer::Yes)
        return;
    bool set = false;
    int64_t now = 0;
    {
        BusyCursor busy;
        TpzUser unit(link_, kUnitAddress);
        for (int attempt = 0; attempt < kClockAttempts && !set; ++attempt) {
            now = std::time(nullptr);
            set = unit.SetClock(now);
        }
    }
    if (set)
        Prompt::Message(kClockSet + ClockText(now), Prompt::Buttons::Ok, Prompt::Icon::Information);
    else
        ShowError("Failed to set clock on the KTPZ");
}
