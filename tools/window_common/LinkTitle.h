#pragma once

#include "LinkStatus.h"

#include <wx/colour.h>
#include <wx/string.h>

class wxTopLevelWindow;

namespace window_common {

// The text colour of a monitor's readings from before its unit's line
// stopped being live.
extern const wxColour kStaleGrey;

// A monitor window's title as its unit's line goes: the title the window
// had when first told (the start-up has set it by then) while the line is
// live; that title, " - " and the line's text while it is not.
class LinkTitle {
public:
    void Show(wxTopLevelWindow& window, const monitor_common::LinkStatus& status);

private:
    wxString live_;
};

} // namespace window_common
