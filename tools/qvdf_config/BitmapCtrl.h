#pragma once

#include "OwnerDrawnCtrl.h"
#include "ScrollModel.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

class wxWindow;

namespace qvdf_config {

// A picture three visible heights tall shown through an owner-drawn
// control, scrolled vertically by the wheel, the keys and a scroll strip at
// the right edge. Content is composed once into the drawing bitmap; a
// scroll step only shows another part of it. Left-button presses are let
// through at most once per 300 ms.
class BitmapCtrl : public OwnerDrawing {
public:
    // The debounce timer's id on the control.
    static constexpr int kDebounceTimer = 1;
    static constexpr int kDebounceMs = 300;

    BitmapCtrl() = default;
    ~BitmapCtrl() override;
    BitmapCtrl(const BitmapCtrl&) = delete;
    BitmapCtrl& operator=(const BitmapCtrl&) = delete;

    // Binds the template's owner-drawn control (not owned) and draws
    // through it; the offset goes back to 0.
    void Init(OwnerDrawnCtrl& ctrl);
    // Moves the control onto the placeholder and sizes it to it.
    virtual void Place(wxWindow& placeholder);
    // Moves and sizes the control (in its parent's client space), shows it
    // and allocates the drawing bitmap, width x 3 heights.
    void SetPosition(const wxRect& rect);
    // Until this runs nothing scrolls.
    void SetupScroll();

    // Scrolls by amount pixels (32 when 0 or less), clamped.
    void ScrollBy(bool down, int amount);
    // A wheel turn over the dialog: positive (and 0) scrolls up a page step.
    void ForwardWheel(int delta);
    int ScrollPos() const { return scroll_.Offset(); }
    // The scroll bar's position in percent.
    int ScrollBarPosition() const { return scroll_.BarPosition(); }

    // Shows the drawing bitmap again and takes the keyboard focus (unless
    // MayTakeFocus says no).
    void Refresh();
    void RefreshView() { Refresh(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    OwnerDrawnCtrl* Control() const { return ctrl_.get(); }
    // The scroll strip at the right edge, where the scroll bar is drawn.
    wxRect StripRect() const;
    const wxBitmap& DrawBitmap() const { return drawBitmap_; }

    void Paint(wxDC& dc, int width, int height) override;
    void OnMouse(DrawingHost& host, const MouseInput& input) override;
    void OnKey(DrawingHost& host, int key) override;
    void OnTimer(DrawingHost& host, int id) override;

protected:
    // Drawing into the drawing bitmap.
    void FillBuffer(const wxColour& colour);
    // The outline through the corners (left, top) and (right, bottom), each
    // line pen pixels wide and centred on its edge, into dc (a context on
    // the drawing bitmap).
    static void DrawFrame(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour, int pen);
    // The visible part changed: paint it soon.
    void CopyToView();
    wxBitmap& Buffer() { return drawBitmap_; }

    virtual bool MayTakeFocus() const { return true; }
    // Mouse input that is not the control's own (strip, debounce), in the
    // control's client space. A debounced press and its release never come.
    virtual void OnMapMouse(DrawingHost&, const MouseInput&) {}

private:
    bool InStrip(int x, int y) const;
    void StopStripTracking(DrawingHost& host);
    void PaintScrollBar(wxDC& dc, int height) const;

    wxWeakRef<OwnerDrawnCtrl> ctrl_;
    wxBitmap drawBitmap_;
    ScrollModel scroll_;
    int width_ = 0;
    int height_ = 0;
    bool clickArmed_ = true;
    bool pressSwallowed_ = false;
    bool stripTracked_ = false;
    int dragStartY_ = 0;
};

} // namespace qvdf_config
