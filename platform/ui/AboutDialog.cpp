/*
 * Fills an About box built from a template. The picture is set at construction, the version text
 * through the data exchange, and the unit texts from the subclass's TargetTexts each time the box
 * initializes.
 */
#include "AboutDialog.h"

#include "DataExchange.h"

#include <wx/statbmp.h>

AboutDialog::AboutDialog(wxWindow* parent, const DialogTemplate& tmpl, const AboutItems& items, const wxBitmap& picture,
                         const std::string& version)
    : TemplateDialog(parent, tmpl), items_(items), version_("Version: " + version)
{
    // Plain and notify pictures are different toolkit classes; both are bitmap statics.
    if (auto* shown = ItemAs<wxStaticBitmapBase>(items_.picture))
        shown->SetBitmap(picture);
}

bool AboutDialog::DoDataExchange(DataExchange& dx)
{
    // The version is only ever written to its control; it already carries its "Version: " prefix.
    dx.Text(items_.version, version_);
    return !dx.Failed();
}

bool AboutDialog::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    const AboutTargetTexts target = TargetTexts();
    SetItemText(items_.firmware, target.firmware);
    SetItemText(items_.schema, target.schema);
    return true;
}
