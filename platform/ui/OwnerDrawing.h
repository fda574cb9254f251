#pragma once

class wxDC;

// What an owner-drawn control (OwnerDrawnCtrl) hands to the program's
// drawing object, in plain values: the drawing's hit tests and input
// handling need no toolkit and a test can call them directly.
enum class MouseAction {
    Move,
    Leave, // the pointer left the control
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    Wheel,
    CaptureLost, // another window took the mouse while it was captured
};

struct MouseInput {
    MouseAction action = MouseAction::Move;
    int x = 0, y = 0;   // in the control's own client space
    int wheelDelta = 0; // Wheel: positive away from the user (up), one notch is 120
    bool leftDown = false, rightDown = false, shiftDown = false, controlDown = false;
};

// Key codes of the keys a drawing acts on; any other key arrives with the
// toolkit's own code.
enum KeyCode : int {
    kKeyLeft = 1000,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyPageUp,
    kKeyPageDown,
    kKeyHome,
    kKeyEnd,
};

// The control as its drawing sees it.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;
    // Paint again soon (through the event loop).
    virtual void Redraw() = 0;
    // Mouse input keeps coming to the control, also outside it, until released.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() const = 0;
    // A timer ticks every ms into OnTimer(id) until killed.
    virtual void SetTimer(int id, int ms) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void TakeFocus() = 0;
};

// The program's part of an owner-drawn control.
class OwnerDrawing {
public:
    virtual ~OwnerDrawing() = default;
    // Draws the whole client area (width x height) into dc, an off-screen
    // bitmap that is shown when complete.
    virtual void Paint(wxDC& dc, int width, int height) = 0;
    virtual void OnMouse(DrawingHost&, const MouseInput&) {}
    virtual void OnKey(DrawingHost&, int /*key*/) {}
    virtual void OnTimer(DrawingHost&, int) {}
};
