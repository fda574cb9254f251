/*
 * Shows the line's status in a window title, adding the status text while the line is stale.
 */
#include "LinkTitle.h"

#include "UnitText.h"

#include <wx/toplevel.h>

namespace window_common {

const wxColour kStaleGrey(128, 128, 128);

void LinkTitle::Show(wxTopLevelWindow& window, const monitor_common::LinkStatus& status)
{
    if (live_.empty())
        live_ = window.GetTitle();
    window.SetTitle(status.Stale() ? live_ + " - " + UnitText::ToWx(status.Text()) : live_);
}

} // namespace window_common
