#pragma once

#include <wx/textctrl.h>

// The edit control of a template. Its tab stop is separate from its focus:
// a protected (read-only) edit leaves the tab order but can still be
// clicked into, so its text can be selected and copied.
class TemplateEdit : public wxTextCtrl {
public:
    TemplateEdit(wxWindow* parent, int id, long style);

    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    bool HasTabStop() const { return tabStop_; }

    bool AcceptsFocusFromKeyboard() const override;

private:
    bool tabStop_ = true;
};
