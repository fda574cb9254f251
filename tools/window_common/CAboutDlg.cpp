/*
 * Builds a program's About box: the picture and version are set once, and the firmware and schema
 * texts are filled from the target on each opening.
 */
#include "CAboutDlg.h"

#include "DataExchange.h"
#include "FirmwareText.h"
#include "FormatStr.h"

#include <wx/statbmp.h>

namespace window_common {

CAboutDlg::CAboutDlg(wxWindow* parent, const AboutForm& form, const program_common::TargetInfo& target, bool demoMode)
    : TemplateDialog(parent, form.tmpl), items_(form.items), firmwareLabel_(form.firmwareLabel),
      version_("Version: " + form.version), target_(target), demoMode_(demoMode)
{
    // Plain and notify pictures are different toolkit classes; both are bitmap statics.
    if (auto* shown = ItemAs<wxStaticBitmapBase>(items_.picture))
        shown->SetBitmap(form.picture());
}

void CAboutDlg::OnPictureClicked(const std::function<void()>& act)
{
    OnClicked(items_.picture, act);
    OnDoubleClicked(items_.picture, act);
}

bool CAboutDlg::DoDataExchange(DataExchange& dx)
{
    // Only the version text goes through data exchange; the firmware and schema items are set
    // directly in OnInitDialog.
    dx.Text(items_.version, version_);
    return !dx.Failed();
}

bool CAboutDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // FirmwareText is told the unit is connected only when the target is connected and demo mode
    // is off; the schema number is shown in either case.
    SetItemText(items_.firmware,
                FirmwareText(target_.connected && !demoMode_, target_.schema, target_.build, target_.firmwareVersion,
                             firmwareLabel_));
    SetItemText(items_.schema, FormatStr("%d", target_.schema));
    return true;
}

} // namespace window_common
