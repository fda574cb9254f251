#include "TemplateEdit.h"

TemplateEdit::TemplateEdit(wxWindow* parent, int id, long style)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style)
{
}

void TemplateEdit::SetDisplayField(bool display)
{
    display_ = display;
    // The toolkit's own focus moves (showing the window, a click) ask it, not us.
    SetCanFocus(!display);
}

bool TemplateEdit::AcceptsFocus() const { return !display_ && wxTextCtrl::AcceptsFocus(); }

bool TemplateEdit::AcceptsFocusFromKeyboard() const { return tabStop_ && wxTextCtrl::AcceptsFocusFromKeyboard(); }
