#pragma once

#include <wx/checkbox.h>

// A check box that only shows a state: the program sets it with SetValue;
// a user's click is still reported (wxEVT_CHECKBOX) but leaves the state
// as the program set it.
class DisplayCheckBox : public wxCheckBox {
public:
    DisplayCheckBox(wxWindow* parent, int id, const wxString& caption);
};
