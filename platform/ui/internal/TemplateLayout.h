#pragma once

#include "DialogUnits.h"

#include <memory>
#include <wx/gdicmn.h>

class ScrollArea;
class TemplateControls;
struct DialogTemplate;
class wxTopLevelWindow;
class wxWindow;

// Where a template window's controls go and how big the window is: dialog
// units scaled so every control has the room its widget needs, anchored
// edges kept as the window is resized within the template's limits, and a
// window that fits the work area. A template wider than the work area is
// set in a smaller font, half a point at a time down to the point size it
// names; a window still larger than the work area, once initialised, is
// capped to it and its controls' area scrolls, whole.
class TemplateLayout {
public:
    // Sets the host's font to the template's point size.
    TemplateLayout(wxTopLevelWindow& host, const DialogTemplate& tmpl, TemplateControls& controls);
    ~TemplateLayout();
    TemplateLayout(const TemplateLayout&) = delete;
    TemplateLayout& operator=(const TemplateLayout&) = delete;

    // Builds the controls on parent, places them and sizes the host to them.
    void Build(wxWindow& parent);
    // Places the controls for the present client size and scroll position.
    void Relayout();

    // A client size in dialog units, within the template's limits.
    void SetClientUnits(int cx, int cy, bool initialised);
    // Applies the requested client size, capped to the work area once the
    // window is initialised; without resize only to a window that is or was
    // capped.
    void FitWorkArea(bool resize, bool initialised);

    wxSize AreaSize() const;
    bool Scrolls() const;
    wxPoint ScrollPosition() const;
    // Scrolls the least that brings the control whole into view.
    void ScrollIntoView(const wxWindow& control);
    wxSize LaidOutClientSize() const { return baseClient_; }
    const DialogUnits& Units() const { return units_; }

private:
    void Place();
    // The scale at which every control has the room it needs.
    void FitScale();
    // Rather than scroll sideways, a template wider than the work area (less
    // a vertical scroll bar) has its controls built again in a smaller font.
    void FitFontToWorkArea();
    // A template size limit in pixels; -1 where the template sets none (0).
    wxSize LimitSize(int cx, int cy) const;
    // The requested height cut to the room, down to the template's least
    // height if it sets one; resize is set when it was cut.
    void ShortenToRoom(int room, bool& resize);

    wxTopLevelWindow& host_;
    const DialogTemplate& template_;
    TemplateControls& controls_;
    wxWindow* parent_ = nullptr;
    DialogUnits units_;
    wxSize baseClient_;
    // The client size the template or SetClientUnits asks for; while capped,
    // the size of the controls' area.
    wxSize requested_;
    bool capped_ = false;
    std::unique_ptr<ScrollArea> scroll_;
};
