#include "StaticNotify.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_STATIC_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(EVT_STATIC_DOUBLE_CLICKED, wxCommandEvent);

namespace StaticNotify {

void Enable(wxWindow& window)
{
    auto send = [&window](wxEventType type) {
        wxCommandEvent notice(type, window.GetId());
        notice.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(notice);
    };
    window.Bind(wxEVT_LEFT_UP, [send](wxMouseEvent& event) {
        send(EVT_STATIC_CLICKED);
        event.Skip();
    });
    window.Bind(wxEVT_LEFT_DCLICK, [send](wxMouseEvent& event) {
        send(EVT_STATIC_DOUBLE_CLICKED);
        event.Skip();
    });
}

} // namespace StaticNotify
