#pragma once

#include <wx/event.h>

// Statics and pictures with the notify style report the user's clicks as
// command events (by id, up to the dialog), as Windows statics do: a click
// at its release, a double click as one click and one double click.
wxDECLARE_EVENT(EVT_STATIC_CLICKED, wxCommandEvent);
wxDECLARE_EVENT(EVT_STATIC_DOUBLE_CLICKED, wxCommandEvent);

namespace StaticNotify {
// Makes window (a static or picture that gets its own mouse events) send them.
void Enable(wxWindow& window);
} // namespace StaticNotify
