/*
 * Connects the toolkit to an OwnerDrawing. Paint events draw through the drawing into a buffered
 * DC, and mouse, key, capture-lost and timer events become plain MouseInput values, key codes and
 * timer ids. The control is also the DrawingHost the drawing calls back into for redraws, capture,
 * focus and timers. Capture is tracked in captured_ apart from the toolkit's, and each timer id
 * keeps one wxTimer in timers_.
 */
#include "OwnerDrawnCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

// Maps each arrow and paging key and its numeric-keypad twin onto one KeyCode, so the drawing
// handles both alike; any other key passes through with the toolkit's code.
int KeyOf(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return kKeyLeft;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return kKeyRight;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return kKeyUp;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return kKeyDown;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return kKeyPageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return kKeyPageDown;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return kKeyHome;
    case WXK_END:
    case WXK_NUMPAD_END:
        return kKeyEnd;
    default:
        return event.GetKeyCode();
    }
}

// Fills action and returns true for the eight mouse event types the constructor binds; false
// leaves action untouched.
bool ActionOf(const wxMouseEvent& event, MouseAction& action)
{
    wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION)
        action = MouseAction::Move;
    else if (type == wxEVT_LEAVE_WINDOW)
        action = MouseAction::Leave;
    else if (type == wxEVT_LEFT_DOWN)
        action = MouseAction::LeftDown;
    else if (type == wxEVT_LEFT_UP)
        action = MouseAction::LeftUp;
    else if (type == wxEVT_LEFT_DCLICK)
        action = MouseAction::LeftDoubleClick;
    else if (type == wxEVT_RIGHT_DOWN)
        action = MouseAction::RightDown;
    else if (type == wxEVT_RIGHT_UP)
        action = MouseAction::RightUp;
    else if (type == wxEVT_MOUSEWHEEL)
        action = MouseAction::Wheel;
    else
        return false;
    return true;
}

} // namespace

OwnerDrawnCtrl::OwnerDrawnCtrl(wxWindow* parent, int id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS)
{
    // Everything is painted from the off-screen bitmap: no background erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &OwnerDrawnCtrl::HandlePaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
          wxEVT_RIGHT_UP, wxEVT_MOUSEWHEEL})
        Bind(type, &OwnerDrawnCtrl::HandleMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &OwnerDrawnCtrl::HandleCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &OwnerDrawnCtrl::HandleKey, this);
    Bind(wxEVT_TIMER, &OwnerDrawnCtrl::HandleTimer, this);
}

OwnerDrawnCtrl::~OwnerDrawnCtrl()
{
    // Timers are stopped before the map frees them, so no tick reaches a control being destroyed.
    for (auto& timer : timers_)
        timer.second->Stop();
    ReleaseMouse();
}

void OwnerDrawnCtrl::SetDrawing(OwnerDrawing* drawing)
{
    drawing_ = drawing;
    Redraw();
}

void OwnerDrawnCtrl::Draw(wxDC& dc) const
{
    wxSize size = GetClientSize();
    if (drawing_) {
        drawing_->Paint(dc, size.x, size.y);
        return;
    }
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
}

wxImage OwnerDrawnCtrl::Render() const
{
    wxSize size = GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        wxMemoryDC dc(bitmap);
        Draw(dc);
    }
    return bitmap.ConvertToImage();
}

void OwnerDrawnCtrl::HandlePaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc);
}

void OwnerDrawnCtrl::HandleMouse(wxMouseEvent& event)
{
    MouseInput input;
    // With no drawing, or an event type that is not mapped, the toolkit's default handling goes
    // on.
    if (!drawing_ || !ActionOf(event, input.action)) {
        event.Skip();
        return;
    }
    // A press takes the focus, so the keys reach the drawing afterwards.
    if (input.action == MouseAction::LeftDown || input.action == MouseAction::RightDown)
        SetFocus();
    input.x = event.GetX();
    input.y = event.GetY();
    input.wheelDelta = input.action == MouseAction::Wheel ? event.GetWheelRotation() : 0;
    input.leftDown = event.LeftIsDown();
    input.rightDown = event.RightIsDown();
    input.shiftDown = event.ShiftDown();
    input.controlDown = event.ControlDown();
    drawing_->OnMouse(*this, input);
}

void OwnerDrawnCtrl::HandleCaptureLost(wxMouseCaptureLostEvent&)
{
    // The flag is cleared before the drawing hears of it, so a drawing that checks HasCapture in
    // its handler sees the capture gone.
    captured_ = false;
    if (drawing_)
        drawing_->OnMouse(*this, MouseInput{MouseAction::CaptureLost});
}

void OwnerDrawnCtrl::HandleKey(wxKeyEvent& event)
{
    // Tab is handled before the drawing check, so the focus can leave the control even when no
    // drawing is set.
    if (event.GetKeyCode() == WXK_TAB) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    if (!drawing_) {
        event.Skip();
        return;
    }
    drawing_->OnKey(*this, KeyOf(event));
}

void OwnerDrawnCtrl::HandleTimer(wxTimerEvent& event)
{
    if (drawing_)
        drawing_->OnTimer(*this, event.GetId());
}

void OwnerDrawnCtrl::DispatchTimer(int id)
{
    // A stopped or never-set timer delivers nothing, as the event loop would.
    if (TimerRunning(id) && drawing_)
        drawing_->OnTimer(*this, id);
}

bool OwnerDrawnCtrl::TimerRunning(int id) const
{
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->IsRunning();
}

void OwnerDrawnCtrl::Redraw() { Refresh(false); }

void OwnerDrawnCtrl::CaptureMouse()
{
    if (captured_)
        return;
    captured_ = true;
    // Only a window on screen can hold the pointer; one built but not shown
    // (a dialog under test) keeps the state alone.
    if (IsShownOnScreen())
        wxControl::CaptureMouse();
}

void OwnerDrawnCtrl::ReleaseMouse()
{
    captured_ = false;
    // The toolkit is released only when it really holds the pointer, because CaptureMouse may have
    // set the flag alone.
    if (wxControl::HasCapture())
        wxControl::ReleaseMouse();
}

bool OwnerDrawnCtrl::HasCapture() const { return captured_; }

void OwnerDrawnCtrl::SetTimer(int id, int ms)
{
    // One wxTimer per id, created on first use and kept after KillTimer; calling again restarts it
    // with the new interval. Its events carry id, which HandleTimer hands to the drawing.
    auto& timer = timers_[id];
    if (!timer)
        timer = std::make_unique<wxTimer>(this, id);
    timer->Start(ms);
}

void OwnerDrawnCtrl::KillTimer(int id)
{
    auto it = timers_.find(id);
    if (it != timers_.end())
        it->second->Stop();
}

void OwnerDrawnCtrl::TakeFocus() { SetFocus(); }
