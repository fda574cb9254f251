#pragma once

#include "TemplateWindow.h"

#include <wx/dialog.h>

// A dialog built from its template (see TemplateWindow for what it offers).
// EndDialog works whether or not the dialog runs modally, so a test can
// build a dialog without showing it and drive its handlers.
class TemplateDialog : public wxDialog, public TemplateWindow {
public:
    using TemplateWindow::kAboutCommand;

    TemplateDialog(wxWindow* parent, const DialogTemplate& tmpl);

    void EndDialog(int result) override;

    // The client size a template is laid out to on this display, measured
    // on a dialog built and thrown away (the programs choose between
    // templates by it).
    static wxSize LaidOutSize(const DialogTemplate& tmpl);

protected:
    using TemplateWindow::OnInitDialog;
};
