#pragma once

#include <wx/colour.h>

class wxTextCtrl;

// How a read-only edit looks: on a grey field (the dialog face), as the
// desktop the programs were written for shows it, so a field that cannot
// be typed into never passes for one that can.
namespace ReadOnlyEdit {

wxColour Background();
// Gives the edit the read-only or the writable look. A background the
// program chose itself (a highlight) is left alone.
void SetLook(wxTextCtrl& edit, bool readOnly);

} // namespace ReadOnlyEdit
