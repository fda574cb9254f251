#pragma once

#include <functional>
#include <wx/gdicmn.h>

class wxScrollBar;
class wxWindow;

// The scrolling of a window's controls when their area is larger than the
// room the window has: the scroll bars (children of the controls' parent,
// made when first needed, out of the tab order), the position of the
// visible part within the area, and which bars an area needs. It moves no
// control itself: the owner places them at their area position less
// Position() whenever moved() is called.
class ScrollArea {
public:
    struct Bars {
        bool vertical = false;
        bool horizontal = false;
    };

    ScrollArea(wxWindow& parent, std::function<void()> moved);
    ScrollArea(const ScrollArea&) = delete;
    ScrollArea& operator=(const ScrollArea&) = delete;

    // The bars an area needs in room; each bar takes its breadth (bar: the
    // vertical bar's width, the horizontal bar's height) from the room the
    // other direction has.
    static Bars Needed(const wxSize& area, const wxSize& room, const wxSize& bar);
    // The breadth of the toolkit's scroll bars.
    wxSize BarSize();

    // Shows the bars an area of this size needs in the parent's client area
    // and keeps the position within it; the size of the visible part.
    wxSize Fit(const wxSize& area);
    bool Scrolls() const { return bars_.vertical || bars_.horizontal; }
    wxPoint Position() const { return position_; }
    wxSize View() const { return view_; }

    // Moves the visible part (within the area); moved() when it changed.
    void ScrollTo(const wxPoint& where);
    // The least scroll that brings the rectangle (area coordinates) into view.
    void ShowRect(const wxRect& rect);

    bool IsBar(const wxWindow* window) const;

private:
    wxScrollBar* Bar(bool vertical);
    wxPoint Clamped(const wxPoint& where) const;
    void SetThumbs();

    wxWindow& parent_;
    std::function<void()> moved_;
    wxScrollBar* vertical_ = nullptr;
    wxScrollBar* horizontal_ = nullptr;
    Bars bars_;
    wxSize area_;
    wxSize view_;
    wxPoint position_;
};
