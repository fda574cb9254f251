#pragma once

#include <cstddef>

class wxTextCtrl;

// Holds what the user puts into an edit (typing, paste, drop) to a number
// of code-page bytes, as the unit's fields count them: one byte per
// character the code page can hold. Text that would pass the limit is cut
// to fit, with a beep. A longer text set by the program (a unit's record)
// is shown whole rather than cut; the user can shorten it but not lengthen
// it.
namespace TextLimit {

void Apply(wxTextCtrl& edit, size_t bytes);
// The edit's present text becomes the base the limit compares with; called
// whenever the program sets a limited edit's text without a text event.
void Accept(wxTextCtrl& edit);
// The limit of an edit, or 0 when it has none.
size_t Of(const wxTextCtrl& edit);

} // namespace TextLimit
