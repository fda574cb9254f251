#include "DisplayCheckBox.h"

DisplayCheckBox::DisplayCheckBox(wxWindow* parent, int id, const wxString& caption) : wxCheckBox(parent, id, caption)
{
    // The toolkit has toggled the box before the event: undo it.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        SetValue(!GetValue());
        event.SetInt(GetValue() ? 1 : 0);
        event.Skip();
    });
}
