/*
 * Gives read-only edits the dialog face colour and writable ones the default background again.
 */
#include "ReadOnlyEdit.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

namespace ReadOnlyEdit {

wxColour Background() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }

void SetLook(wxTextCtrl& edit, bool readOnly)
{
    // A background equal to the face colour counts as ours, so it can be cleared.
    bool ownColour = edit.UseBgCol() && edit.GetBackgroundColour() != Background();
    if (ownColour)
        return;
    edit.SetBackgroundColour(readOnly ? Background() : wxNullColour);
    edit.Refresh();
}

} // namespace ReadOnlyEdit
