#include "TemplateEdit.h"

TemplateEdit::TemplateEdit(wxWindow* parent, int id, long style)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style)
{
}

bool TemplateEdit::AcceptsFocusFromKeyboard() const { return tabStop_ && wxTextCtrl::AcceptsFocusFromKeyboard(); }
