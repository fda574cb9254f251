#include "TemplateDialog.h"

TemplateDialog::TemplateDialog(wxWindow* parent, const DialogTemplate& tmpl)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(tmpl.caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | (tmpl.minimiseBox ? wxMINIMIZE_BOX : 0)
                   | (tmpl.resizable ? wxRESIZE_BORDER : 0)),
      TemplateWindow(static_cast<wxTopLevelWindow&>(*this), tmpl)
{
    BuildControls(*this);
}

void TemplateDialog::EndDialog(int result)
{
    SetEnded(true, result);
    initialised_ = false;
    SetReturnCode(result);
    if (IsModal())
        EndModal(result);
}

wxSize TemplateDialog::LaidOutSize(const DialogTemplate& tmpl)
{
    TemplateDialog probe(nullptr, tmpl);
    return probe.LaidOutClientSize();
}
