#include "TemplateLayout.h"

#include "ControlScale.h"
#include "DesktopStyle.h"
#include "DialogTemplate.h"
#include "ScrollArea.h"
#include "TemplateControls.h"

#include <algorithm>
#include <wx/settings.h>
#include <wx/toplevel.h>

TemplateLayout::TemplateLayout(wxTopLevelWindow& host, const DialogTemplate& tmpl, TemplateControls& controls)
    : host_(host), template_(tmpl), controls_(controls)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetFractionalPointSize(font.GetFractionalPointSize() * template_.fontPoints / 8.0);
    host_.SetFont(font);
    units_ = DialogUnits::ForFont(host_, font);
}

TemplateLayout::~TemplateLayout() = default;

void TemplateLayout::Build(wxWindow& parent)
{
    parent_ = &parent;
    scroll_ = std::make_unique<ScrollArea>(parent, [this] { Relayout(); });
    controls_.Build(parent, template_);
    Place();
    FitFontToWorkArea();
}

void TemplateLayout::Place()
{
    // First the room the toolkit's controls need: one scale for the whole
    // window keeps the template's alignments and never makes rows overlap.
    FitScale();

    for (TemplateControls::Control& b : controls_.All()) {
        const ControlTemplate* c = b.control;
        wxRect rect = units_.Rect(c->x, c->y, c->cx, ControlScale::RowUnits(*c));
        if (c->kind == ControlKind::DropDownList)
            rect.height = std::max(rect.height, DesktopStyle::ShownMinimumSize(*b.window).y);
        b.base = rect;
        b.window->SetSize(rect);
    }
    baseClient_ = wxSize(units_.X(template_.cx), units_.Y(template_.cy));
    requested_ = baseClient_;
    if (template_.minCx > 0 || template_.minCy > 0)
        host_.SetMinClientSize(LimitSize(template_.minCx, template_.minCy));
    if (template_.maxCx > 0 || template_.maxCy > 0)
        host_.SetMaxClientSize(LimitSize(template_.maxCx, template_.maxCy));
    host_.SetClientSize(baseClient_);
}

void TemplateLayout::FitScale()
{
    DesktopStyle::Realize(host_);
    wxRealPoint scale = ControlScale::Needed(controls_.All(), units_, false);
    units_.SetScale(scale.x, scale.y);
    // Each control's edges are rounded to pixels, which can leave one a
    // pixel short of that room; the scale from the unrounded sizes never does.
    if (ControlScale::AnyShort(controls_.All(), units_)) {
        scale = ControlScale::Needed(controls_.All(), units_, true);
        units_.SetScale(scale.x, scale.y);
    }
}

void TemplateLayout::FitFontToWorkArea()
{
    // Room for a vertical scroll bar, which a window taller than the work area needs.
    constexpr double kStepPoints = 0.5;
    const int bar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &host_));
    const int room = DesktopStyle::WorkArea(&host_).width - bar;
    const double least = template_.fontPoints;
    wxFont font = host_.GetFont();
    while (units_.X(template_.cx) > room && font.GetFractionalPointSize() > least) {
        font.SetFractionalPointSize(std::max(least, font.GetFractionalPointSize() - kStepPoints));
        // Controls take a new font only once the toolkit has drawn them, too
        // late to measure them: they are made anew in it.
        controls_.Destroy();
        host_.SetFont(font);
        parent_->SetFont(font);
        units_ = DialogUnits::ForFont(host_, font);
        controls_.Build(*parent_, template_);
        Place();
    }
}

wxSize TemplateLayout::LimitSize(int cx, int cy) const
{
    return wxSize(cx > 0 ? units_.X(cx) : -1, cy > 0 ? units_.Y(cy) : -1);
}

void TemplateLayout::Relayout()
{
    // A capped window keeps its controls on the full area, of which it
    // shows the part at the scroll position.
    wxSize area = capped_ ? requested_ : parent_->GetClientSize();
    area.IncTo(scroll_->Fit(area));
    const wxPoint at = scroll_->Position();
    int dx = area.x - baseClient_.x, dy = area.y - baseClient_.y;
    for (const TemplateControls::Control& b : controls_.All()) {
        unsigned a = b.control->anchor;
        wxRect rect = b.base;
        if (a & Anchor::kRight) {
            if (a & Anchor::kLeft)
                rect.width = std::max(0, rect.width + dx);
            else
                rect.x += dx;
        }
        if (a & Anchor::kBottom) {
            if (a & Anchor::kTop)
                rect.height = std::max(0, rect.height + dy);
            else
                rect.y += dy;
        }
        rect.Offset(-at);
        if (rect != b.window->GetRect())
            b.window->SetSize(rect);
    }
}

void TemplateLayout::SetClientUnits(int cx, int cy, bool initialised)
{
    auto clamp = [](int value, int least, int most) {
        if (least > 0)
            value = std::max(value, least);
        if (most > 0)
            value = std::min(value, most);
        return value;
    };
    cx = clamp(cx, template_.minCx, template_.maxCx);
    cy = clamp(cy, template_.minCy, template_.maxCy);
    requested_ = wxSize(units_.X(cx), units_.Y(cy));
    FitWorkArea(true, initialised);
}

void TemplateLayout::FitWorkArea(bool resize, bool initialised)
{
    wxSize client = requested_;
    const bool wasCapped = capped_;
    capped_ = false;
    const wxRect work = DesktopStyle::WorkArea(&host_);
    if (initialised) {
        // What the window adds around its client area: border, title bar, menu bar.
        const wxSize extra = host_.GetSize() - host_.GetClientSize();
        const wxSize room(work.width - extra.x, work.height - extra.y);
        ShortenToRoom(room.y, resize);
        client = requested_;
        if (requested_.x > room.x || requested_.y > room.y) {
            const wxSize bar = scroll_->BarSize();
            const ScrollArea::Bars bars = ScrollArea::Needed(requested_, room, bar);
            capped_ = true;
            client.x = std::min(requested_.x + (bars.vertical ? bar.x : 0), room.x);
            client.y = std::min(requested_.y + (bars.horizontal ? bar.y : 0), room.y);
        }
    }
    // A window that fits keeps the size it has.
    if (!resize && !capped_ && !wasCapped)
        return;
    if (template_.minCx > 0 || template_.minCy > 0) {
        wxSize least = LimitSize(template_.minCx, template_.minCy);
        if (capped_)
            least.DecTo(client);
        host_.SetMinClientSize(least);
    }
    host_.SetClientSize(client);
    // The toolkit sizes a frame's control panel only once it is shown.
    if (parent_ != &host_)
        parent_->SetSize(host_.GetClientSize());
    // A shown window that grew past the work area's edge moves back onto it.
    if (host_.IsShown()) {
        const wxRect outer = host_.GetRect();
        const wxPoint to(std::clamp(outer.x, work.x, std::max(work.x, work.GetRight() + 1 - outer.width)),
                         std::clamp(outer.y, work.y, std::max(work.y, work.GetBottom() + 1 - outer.height)));
        if (to != outer.GetPosition())
            host_.Move(to);
    }
    Relayout();
}

void TemplateLayout::ShortenToRoom(int room, bool& resize)
{
    // A window whose template sets a least height gives up height, its
    // anchored controls following, before it scrolls.
    if (template_.minCy <= 0 || requested_.y <= room)
        return;
    const int least = LimitSize(template_.minCx, template_.minCy).y;
    if (least >= requested_.y)
        return;
    requested_.y = std::max(room, least);
    resize = true;
}

wxSize TemplateLayout::AreaSize() const
{
    wxSize area = capped_ ? requested_ : parent_->GetClientSize();
    area.IncTo(scroll_->View());
    return area;
}

bool TemplateLayout::Scrolls() const { return scroll_->Scrolls(); }

wxPoint TemplateLayout::ScrollPosition() const { return scroll_->Position(); }

void TemplateLayout::ScrollIntoView(const wxWindow& control)
{
    wxRect rect = control.GetRect();
    rect.Offset(scroll_->Position());
    scroll_->ShowRect(rect);
}
