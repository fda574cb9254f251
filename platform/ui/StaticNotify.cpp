#include "StaticNotify.h"

#include <memory>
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
    // A double click is one click and then the double click, as Windows
    // tells them: the release that ends it is no click of its own, and a
    // second press the toolkit may report before the double click counts
    // for nothing.
    auto endsDoubleClick = std::make_shared<bool>(false);
    window.Bind(wxEVT_LEFT_DOWN, [endsDoubleClick](wxMouseEvent& event) {
        *endsDoubleClick = false;
        event.Skip();
    });
    window.Bind(wxEVT_LEFT_UP, [send, endsDoubleClick](wxMouseEvent& event) {
        if (*endsDoubleClick)
            *endsDoubleClick = false;
        else
            send(EVT_STATIC_CLICKED);
        event.Skip();
    });
    window.Bind(wxEVT_LEFT_DCLICK, [send, endsDoubleClick](wxMouseEvent& event) {
        *endsDoubleClick = true;
        send(EVT_STATIC_DOUBLE_CLICKED);
        event.Skip();
    });
}

} // namespace StaticNotify
