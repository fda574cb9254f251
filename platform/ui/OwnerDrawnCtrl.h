#pragma once

#include "OwnerDrawing.h"

#include <map>
#include <memory>
#include <wx/control.h>
#include <wx/timer.h>

class wxImage;

// A template's owner-drawn slot: keeps its place in the tab order, paints
// through its OwnerDrawing into an off-screen bitmap (no flicker) and turns
// the toolkit's mouse, key and timer events into the drawing's plain input.
// Tab and Shift+Tab still move the focus on; every other key goes to the
// drawing.
class OwnerDrawnCtrl : public wxControl, public DrawingHost {
public:
    OwnerDrawnCtrl(wxWindow* parent, int id);
    ~OwnerDrawnCtrl() override;

    // The drawing is not owned and must outlive the control or be replaced
    // (null: the control is painted in the window colour and ignores input).
    void SetDrawing(OwnerDrawing* drawing);
    OwnerDrawing* Drawing() const { return drawing_; }

    // The control as it paints now, for checks of the picture.
    wxImage Render() const;
    // Delivers a tick of a running timer now, as the event loop would.
    void DispatchTimer(int id);
    bool TimerRunning(int id) const;

    void Redraw() override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasCapture() const override;
    void SetTimer(int id, int ms) override;
    void KillTimer(int id) override;
    void TakeFocus() override;

    bool AcceptsFocus() const override { return true; }

protected:
    wxSize DoGetBestSize() const override { return wxSize(16, 16); }

private:
    void HandlePaint(wxPaintEvent& event);
    void HandleMouse(wxMouseEvent& event);
    void HandleCaptureLost(wxMouseCaptureLostEvent& event);
    void HandleKey(wxKeyEvent& event);
    void HandleTimer(wxTimerEvent& event);
    void Draw(wxDC& dc) const;

    OwnerDrawing* drawing_ = nullptr;
    bool captured_ = false;
    std::map<int, std::unique_ptr<wxTimer>> timers_;
};
