#pragma once

#include <wx/textctrl.h>

// The edit control of a template. Its tab stop is separate from its focus:
// a protected (read-only) edit leaves the tab order but can still be
// clicked into, so its text can be selected and copied. A display field
// takes no focus at all, so it never shows a caret as if it could be typed into.
class TemplateEdit : public wxTextCtrl {
public:
    TemplateEdit(wxWindow* parent, int id, long style);

    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    void SetDisplayField(bool display);
    // What ChangeValue does (no text event; the caret at the start), as one
    // change of a single-line edit: ChangeValue removes the old text,
    // inserts the new one and moves the caret, and the toolkit lays the
    // text out and redraws after each step, which a display field that
    // follows a unit's readings pays many times a second.
    void ChangeText(const wxString& text);

    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override;

private:
    bool tabStop_ = true;
    bool display_ = false;
};
