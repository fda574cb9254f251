#include "ScrollArea.h"

#include "DesktopStyle.h"

#include <algorithm>
#include <wx/event.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/window.h>

ScrollArea::ScrollArea(wxWindow& parent, std::function<void()> moved) : parent_(parent), moved_(std::move(moved))
{
    parent_.Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        event.Skip();
        if (!Scrolls() || event.GetWheelDelta() == 0)
            return;
        const int step = parent_.GetCharHeight() * std::max(1, event.GetLinesPerAction());
        const int by = -event.GetWheelRotation() * step / event.GetWheelDelta();
        // A tilt to the right scrolls right; a plain wheel scrolls down, or
        // right when only the horizontal bar is there.
        if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
            ScrollTo(position_ + wxPoint(-by, 0));
        else if (bars_.vertical)
            ScrollTo(position_ + wxPoint(0, by));
        else
            ScrollTo(position_ + wxPoint(by, 0));
    });
    // Keyboard focus moving to a control out of view brings it in.
    parent_.Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        wxWindow* child = event.GetWindow();
        while (child && child->GetParent() != &parent_)
            child = child->GetParent();
        if (child && Scrolls() && !IsBar(child)) {
            wxRect rect = child->GetRect();
            rect.Offset(position_);
            ShowRect(rect);
        }
    });
}

ScrollArea::Bars ScrollArea::Needed(const wxSize& area, const wxSize& room, const wxSize& bar)
{
    Bars bars;
    // A second pass settles a bar that only the other one made necessary.
    for (int pass = 0; pass < 2; ++pass) {
        bars.vertical = area.y > room.y - (bars.horizontal ? bar.y : 0);
        bars.horizontal = area.x > room.x - (bars.vertical ? bar.x : 0);
    }
    return bars;
}

wxSize ScrollArea::BarSize()
{
    // A bar not yet realised has no size of its own to tell.
    auto breadth = [](wxScrollBar& bar, bool vertical) {
        DesktopStyle::Realize(bar);
        const wxSize least = DesktopStyle::MinimumSize(bar);
        const int size = vertical ? least.x : least.y;
        return size > 0 ? size : wxSystemSettings::GetMetric(vertical ? wxSYS_VSCROLL_X : wxSYS_HSCROLL_Y, &bar);
    };
    return wxSize(breadth(*Bar(true), true), breadth(*Bar(false), false));
}

wxScrollBar* ScrollArea::Bar(bool vertical)
{
    wxScrollBar*& bar = vertical ? vertical_ : horizontal_;
    if (bar)
        return bar;
    bar = new wxScrollBar(&parent_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          vertical ? wxSB_VERTICAL : wxSB_HORIZONTAL);
    bar->SetCanFocus(false);
    bar->Hide();
    // Every move of the bar (arrows, page clicks, the thumb) reports its new position.
    const wxEventTypeTag<wxScrollEvent> moves[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (const auto& type : moves)
        bar->Bind(type, [this, vertical](wxScrollEvent& event) {
            event.Skip();
            const int at = event.GetPosition();
            ScrollTo(vertical ? wxPoint(position_.x, at) : wxPoint(at, position_.y));
        });
    return bar;
}

wxSize ScrollArea::Fit(const wxSize& area)
{
    const wxSize client = parent_.GetClientSize();
    // An area that fits needs no bar, whatever its breadth.
    const wxSize bar = (area.x > client.x || area.y > client.y) ? BarSize() : wxSize();
    bars_ = Needed(area, client, bar);
    area_ = area;
    view_ = wxSize(client.x - (bars_.vertical ? bar.x : 0), client.y - (bars_.horizontal ? bar.y : 0));
    view_.x = std::max(0, view_.x);
    view_.y = std::max(0, view_.y);
    if (vertical_ || bars_.vertical) {
        Bar(true)->SetSize(view_.x, 0, bar.x, view_.y);
        vertical_->Show(bars_.vertical);
    }
    if (horizontal_ || bars_.horizontal) {
        Bar(false)->SetSize(0, view_.y, view_.x, bar.y);
        horizontal_->Show(bars_.horizontal);
    }
    position_ = Clamped(position_);
    SetThumbs();
    return view_;
}

wxPoint ScrollArea::Clamped(const wxPoint& where) const
{
    return wxPoint(std::clamp(where.x, 0, std::max(0, area_.x - view_.x)),
                   std::clamp(where.y, 0, std::max(0, area_.y - view_.y)));
}

void ScrollArea::SetThumbs()
{
    if (bars_.vertical)
        vertical_->SetScrollbar(position_.y, view_.y, area_.y, view_.y);
    if (bars_.horizontal)
        horizontal_->SetScrollbar(position_.x, view_.x, area_.x, view_.x);
}

void ScrollArea::ScrollTo(const wxPoint& where)
{
    const wxPoint to = Clamped(where);
    if (to == position_)
        return;
    position_ = to;
    SetThumbs();
    moved_();
}

void ScrollArea::ShowRect(const wxRect& rect)
{
    wxPoint to = position_;
    // The far edge first, so a rectangle larger than the view shows its start.
    if (rect.GetBottom() >= to.y + view_.y)
        to.y = rect.GetBottom() + 1 - view_.y;
    if (rect.y < to.y)
        to.y = rect.y;
    if (rect.GetRight() >= to.x + view_.x)
        to.x = rect.GetRight() + 1 - view_.x;
    if (rect.x < to.x)
        to.x = rect.x;
    ScrollTo(to);
}

bool ScrollArea::IsBar(const wxWindow* window) const
{
    return window && (window == vertical_ || window == horizontal_);
}
