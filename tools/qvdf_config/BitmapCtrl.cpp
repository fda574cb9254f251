/*
 * Composes content into an offscreen bitmap three view-heights tall and shows a window of it
 * through an owner-drawn control, with a ScrollModel holding the vertical offset that is shown.
 * Init binds the control and registers this object as its drawing; SetPosition then sizes the
 * control, rebuilds the scroll model for the new height and reallocates the bitmap, so content
 * must be drawn after it. The host feeds input through OnMouse, OnKey and OnTimer: the wheel, the
 * keys and releases in the right-edge strip move the offset and ask for a repaint. A left press
 * starts a debounce timer, and presses that come before it fires are dropped together with their
 * release; other mouse input goes on to OnMapMouse.
 */
#include "BitmapCtrl.h"

#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/defs.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace qvdf_config {

namespace {

const wxColour kUnpainted(128, 128, 128);
const wxColour kTrough(224, 224, 224);
const wxColour kThumb(128, 128, 128);

void FillRect(wxDC& dc, int left, int top, int width, int height, const wxColour& colour)
{
    // Empty or inverted sizes draw nothing, so DrawFrame may pass bands whose computed width or
    // height is zero or less.
    if (width <= 0 || height <= 0)
        return;
    // No outline pen, so the rectangle covers exactly width by height pixels of brush colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(left, top, width, height);
}

// The numeric keypad's 8 and 2 count as Up and Down as well; every other key becomes Other.
ScrollModel::Key ScrollKey(int key)
{
    switch (key) {
    case kKeyPageUp:
        return ScrollModel::Key::PageUp;
    case kKeyPageDown:
        return ScrollModel::Key::PageDown;
    case kKeyUp:
    case WXK_NUMPAD8:
        return ScrollModel::Key::Up;
    case kKeyDown:
    case WXK_NUMPAD2:
        return ScrollModel::Key::Down;
    default:
        return ScrollModel::Key::Other;
    }
}

} // namespace

BitmapCtrl::~BitmapCtrl()
{
    // The weak reference is null once the control is destroyed, and the drawing is cleared only
    // while it still points here, so a drawing bound later stays in place.
    if (ctrl_ && ctrl_->Drawing() == this)
        ctrl_->SetDrawing(nullptr);
}

void BitmapCtrl::Init(OwnerDrawnCtrl& ctrl)
{
    ctrl_ = &ctrl;
    // Rebinding starts from offset 0.
    scroll_.Reset();
    ctrl.SetDrawing(this);
}

void BitmapCtrl::Place(wxWindow& placeholder) { SetPosition(placeholder.GetRect()); }

void BitmapCtrl::SetPosition(const wxRect& rect)
{
    // Sizes are clamped to at least 1 so the bitmap below is never zero-sized.
    width_ = std::max(rect.width, 1);
    height_ = std::max(rect.height, 1);
    // Replacing the model with one for the new height drops any scroll set-up; it is re-enabled
    // when the old model had room to scroll.
    const bool scrollSet = scroll_.MaxOffset() > 0;
    scroll_ = ScrollModel(height_);
    if (scrollSet)
        scroll_.SetupScroll();
    // For example, a 300 x 200 view gets a 300 x 600 bitmap, filled grey until the content is
    // drawn into it.
    drawBitmap_ = wxBitmap(width_, 3 * height_, 24);
    FillBuffer(kUnpainted);
    if (ctrl_) {
        ctrl_->SetSize(rect.x, rect.y, width_, height_);
        ctrl_->Show();
    }
    CopyToView();
}

void BitmapCtrl::SetupScroll() { scroll_.SetupScroll(); }

void BitmapCtrl::ScrollBy(bool down, int amount)
{
    scroll_.ScrollBy(down, amount);
    CopyToView();
}

void BitmapCtrl::ForwardWheel(int delta)
{
    scroll_.Wheel(delta);
    CopyToView();
}

void BitmapCtrl::Refresh()
{
    CopyToView();
    // Focus is taken only when the subclass allows it.
    if (ctrl_ && MayTakeFocus())
        ctrl_->TakeFocus();
}

void BitmapCtrl::CopyToView()
{
    if (ctrl_)
        ctrl_->Redraw();
}

void BitmapCtrl::FillBuffer(const wxColour& colour)
{
    if (!drawBitmap_.IsOk())
        return;
    wxMemoryDC dc(drawBitmap_);
    FillRect(dc, 0, 0, drawBitmap_.GetWidth(), drawBitmap_.GetHeight(), colour);
}

void BitmapCtrl::DrawFrame(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour, int pen)
{
    // Each band is centred on its edge: pen 3 with left 10 and right 50 gives x0 9, x1 49 and w
    // 43, so the left band covers x 9 to 11 and the right band x 49 to 51.
    pen = std::max(pen, 1);
    // Filled bands rather than stroked lines: every pixel is exact, with no
    // smoothing at the edges.
    const int half = pen / 2;
    const int x0 = left - half, y0 = top - half, x1 = right - half, y1 = bottom - half;
    const int w = right - left + pen, h = bottom - top + pen;
    FillRect(dc, x0, y0, pen, h, colour);
    FillRect(dc, x0, y1, w, pen, colour);
    FillRect(dc, x1, y0, pen, h, colour);
    FillRect(dc, x0, y0, w, pen, colour);
}

wxRect BitmapCtrl::StripRect() const
{
    // The strip is the system's vertical scroll bar width, but never narrower than 8 pixels.
    const int bar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, ctrl_.get()), 8);
    return wxRect(width_ - bar, 0, bar, height_);
}

bool BitmapCtrl::InStrip(int x, int y) const { return StripRect().Contains(x, y); }

void BitmapCtrl::PaintScrollBar(wxDC& dc, int height) const
{
    const wxRect strip = StripRect();
    FillRect(dc, strip.x, 0, strip.width, height, kTrough);
    // The view is a third of the picture; the thumb shows where it lies.
    const int thumb = std::max(height / 3, 8);
    // BarPosition runs from 0 to 100: with height 200 the thumb is 66 high, and at 50 percent its
    // top is 134 * 50 / 100 = 67.
    const int top = (height - thumb) * scroll_.BarPosition() / 100;
    // The thumb is inset 2 pixels on each side of the strip.
    FillRect(dc, strip.x + 2, top, strip.width - 4, thumb, kThumb);
}

void BitmapCtrl::Paint(wxDC& dc, int width, int height)
{
    // Grey first, so any part of the control beyond the bitmap's width or view height shows as
    // unpainted.
    FillRect(dc, 0, 0, width, height, kUnpainted);
    if (!drawBitmap_.IsOk())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(drawBitmap_);
    // The source rows start at the scroll offset, so only one view-height of the taller bitmap is
    // shown.
    dc.Blit(0, 0, std::min(width, width_), std::min(height, height_), &source, 0, scroll_.Offset());
    PaintScrollBar(dc, std::min(height, height_));
}

void BitmapCtrl::StopStripTracking(DrawingHost& host)
{
    stripTracked_ = false;
    host.ReleaseMouse();
}

void BitmapCtrl::OnMouse(DrawingHost& host, const MouseInput& input)
{
    switch (input.action) {
    case MouseAction::LeftDown:
        // A press that comes before the debounce timer has fired again is ignored.
        if (!clickArmed_) {
            // The whole click is dropped, so its release selects nothing.
            pressSwallowed_ = true;
            return;
        }
        clickArmed_ = false;
        pressSwallowed_ = false;
        // Each accepted press re-arms the timer, allowing at most one press per kDebounceMs.
        host.SetTimer(kDebounceTimer, kDebounceMs);
        if (!stripTracked_ && InStrip(input.x, input.y)) {
            stripTracked_ = true;
            dragStartY_ = input.y;
            // Capture keeps the release coming here even if the button is let go outside the
            // control.
            host.CaptureMouse();
        }
        break;
    case MouseAction::Move:
        // Leaving the strip while the button is held cancels the strip drag, so a release
        // elsewhere does not scroll.
        if (stripTracked_ && !InStrip(input.x, input.y))
            StopStripTracking(host);
        break;
    case MouseAction::LeftUp:
        if (pressSwallowed_) {
            pressSwallowed_ = false;
            return;
        }
        if (stripTracked_) {
            if (InStrip(input.x, input.y)) {
                // The model turns the press and release heights into a scroll.
                scroll_.StripRelease(dragStartY_, input.y);
                CopyToView();
            }
            StopStripTracking(host);
        }
        break;
    case MouseAction::Wheel:
        // Wheel input and capture loss return early and never reach OnMapMouse.
        scroll_.Wheel(input.wheelDelta);
        CopyToView();
        return;
    case MouseAction::CaptureLost:
        stripTracked_ = false;
        return;
    default:
        break;
    }
    // Presses, moves and releases, including those in the strip, also reach the subclass.
    OnMapMouse(host, input);
}

void BitmapCtrl::OnKey(DrawingHost&, int key)
{
    // A repaint is requested only when the model reports that the key moved the offset.
    if (scroll_.KeyDown(ScrollKey(key)))
        CopyToView();
}

void BitmapCtrl::OnTimer(DrawingHost& host, int id)
{
    if (id != kDebounceTimer)
        return;
    // The timer is killed on its first tick, so it fires once per accepted press.
    host.KillTimer(id);
    clickArmed_ = true;
}

} // namespace qvdf_config
