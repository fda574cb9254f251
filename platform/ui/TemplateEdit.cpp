#include "TemplateEdit.h"

#include <gtk/gtk.h>

TemplateEdit::TemplateEdit(wxWindow* parent, int id, long style)
    : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style)
{
}

void TemplateEdit::ChangeText(const wxString& text)
{
    GtkWidget* widget = GetHandle();
    if (IsMultiLine() || !GTK_IS_ENTRY(widget) || text == GetValue()) {
        ChangeValue(text);
        return;
    }
    EventsSuppressor quiet(this);
    // The whole text goes and the new one comes in at the caret, which
    // stays at the start.
    gtk_entry_set_text(GTK_ENTRY(widget), text.utf8_str());
}

void TemplateEdit::SetDisplayField(bool display)
{
    display_ = display;
    // The toolkit's own focus moves (showing the window, a click) ask it, not us.
    SetCanFocus(!display);
}

bool TemplateEdit::AcceptsFocus() const { return !display_ && wxTextCtrl::AcceptsFocus(); }

bool TemplateEdit::AcceptsFocusFromKeyboard() const { return tabStop_ && wxTextCtrl::AcceptsFocusFromKeyboard(); }
