/*
 * Finds one stretch factor per axis for a whole template window. Needed compares each control's
 * shown minimum size with the pixels its template size gives at the plain base, and keeps the
 * largest ratio on each axis, capped. AnyShort checks the rectangles the controls get at the
 * units' present scale. Only single-line controls and labels count for height, and only captioned
 * labels, buttons, check boxes and radio buttons count for width.
 */
#include "ControlScale.h"

#include "DesktopStyle.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <algorithm>

namespace ControlScale {
namespace {

// How far the toolkit may stretch a template before we would rather see a
// clipped control in review than a dialog that no longer fits a screen.
constexpr double kMaxScaleX = 1.6;
constexpr double kMaxScaleY = 2.2;
// A drop-down list's template height includes its dropped list, so RowUnits caps it. For example,
// cy 100 gives 12.
constexpr int kDropDownRowUnits = 12;

bool IsSingleLineControl(const ControlTemplate& c)
{
    switch (c.kind) {
    case ControlKind::Edit:
        return !(c.style & DialogStyle::kMultiLine);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::DropDownList:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return true;
    default:
        return false;
    }
}

bool NeedsTextWidth(const ControlTemplate& c)
{
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return !c.caption.empty();
    default:
        return false;
    }
}

} // namespace

int RowUnits(const ControlTemplate& control)
{
    return control.kind == ControlKind::DropDownList ? std::min(control.cy, kDropDownRowUnits) : control.cy;
}

wxRealPoint Needed(const std::vector<TemplateControls::Control>& controls, const DialogUnits& units, bool unrounded)
{
    // The ratios are measured at the base without the present scale, so one pass does not compound
    // the last.
    const DialogUnits plain(units.BaseX(), units.BaseY());
    double scaleX = 1.0, scaleY = 1.0;
    for (const TemplateControls::Control& b : controls) {
        const ControlTemplate* c = b.control;
        // Hidden controls too: the window may show them later.
        wxSize best = DesktopStyle::ShownMinimumSize(*b.window);
        if (IsSingleLineControl(*c) || c->kind == ControlKind::Static) {
            // There are 8 vertical units to a base height. For example, base 16 and 12 units give
            // 24 px; a widget needing 30 px raises scaleY to 1.25.
            double height = unrounded ? RowUnits(*c) * plain.BaseY() / 8.0 : plain.Y(RowUnits(*c));
            if (height > 0 && best.y > height)
                scaleY = std::max(scaleY, best.y / height);
        }
        if (NeedsTextWidth(*c)) {
            // There are 4 horizontal units to a base width.
            double width = unrounded ? c->cx * plain.BaseX() / 4.0 : plain.X(c->cx);
            if (width > 0 && best.x > width)
                scaleX = std::max(scaleX, best.x / width);
        }
    }
    // A control needing more than the cap stays clipped.
    return wxRealPoint(std::min(scaleX, kMaxScaleX), std::min(scaleY, kMaxScaleY));
}

bool AnyShort(const std::vector<TemplateControls::Control>& controls, const DialogUnits& units)
{
    for (const TemplateControls::Control& b : controls) {
        const ControlTemplate* c = b.control;
        const wxSize best = DesktopStyle::ShownMinimumSize(*b.window);
        const wxRect rect = units.Rect(c->x, c->y, c->cx, RowUnits(*c));
        // A closed drop-down list is placed at its least height anyway.
        const bool row = (IsSingleLineControl(*c) && c->kind != ControlKind::DropDownList)
            || c->kind == ControlKind::Static;
        if (row && best.y > rect.height)
            return true;
        if (NeedsTextWidth(*c) && best.x > rect.width)
            return true;
    }
    return false;
}

} // namespace ControlScale
