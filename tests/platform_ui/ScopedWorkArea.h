#pragma once

#include "DesktopStyle.h"

#include <wx/gdicmn.h>

// While it lives every display's work area is the given size, at the top
// left of the screen: windows built meanwhile fit themselves to it, as on
// a smaller screen, whatever the display the tests run on.
class ScopedWorkArea {
public:
    explicit ScopedWorkArea(const wxSize& size) { DesktopStyle::OverrideWorkArea(wxRect(wxPoint(0, 0), size)); }
    ~ScopedWorkArea() { DesktopStyle::OverrideWorkArea(wxRect()); }
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;
};
