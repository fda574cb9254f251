/*
 * Draws the panel map into BitmapCtrl's buffer and turns mouse input on it into hover, selection,
 * editing and popup commands for the owner. model_ holds the configuration, panel, view and the
 * hovered and selected slots, and turns them into draw steps. DrawMap paints the whole map;
 * DrawSlot repaints one slot, so a hover or selection change redraws only the old and new slot
 * before the view is refreshed. The template id fixes the layout size, the model's size and the
 * slot pictures at construction.
 */
#include "UserMap.h"

#include "Prompt.h"
#include "UserMapOwner.h"

#include <wx/dcmemory.h>
#include <wx/window.h>

namespace qvdf_config {

namespace {

wxColour ToWx(const MapColour& c) { return wxColour(c.r, c.g, c.b); }

// The offset of window's client area within ancestor's client area; false
// when ancestor is not one of its parents.
bool OffsetWithin(const wxWindow& window, const wxWindow& ancestor, wxPoint& offset)
{
    offset = wxPoint(0, 0);
    for (const wxWindow* w = &window; w; w = w->GetParent()) {
        if (w == &ancestor)
            return true;
        offset += w->GetPosition() + w->GetClientAreaOrigin();
    }
    return false;
}

} // namespace

UserMap::UserMap(int templateId, UserMapOwner& owner)
    : owner_(owner), small_(templateId == kSmallTemplate), size_(small_ ? kSmallMap : kLargeMap),
      model_(size_.width, size_.height), pictures_(size_)
{
}

UserMap::~UserMap() = default;

void UserMap::Place(wxWindow& placeholder)
{
    // The placeholder gives only the position; the size is the layout's own. Redrawing is needed
    // because SetPosition leaves a fresh grey bitmap.
    SetPosition(wxRect(placeholder.GetPosition(), wxSize(size_.width, size_.height)));
    DrawMap();
}

void UserMap::SetConfig(QvdfConfig* config)
{
    model_.SetConfig(config);
    Rebuild();
}

void UserMap::Rebuild()
{
    model_.Rebuild();
    DrawMap();
}

void UserMap::SetPanel(int panel)
{
    model_.SetPanel(panel);
    DrawMap();
}

void UserMap::SetView(int view)
{
    model_.SetView(view);
    DrawMap();
}

void UserMap::Redraw() { CopyToView(); }

bool UserMap::SelectRecord(int kind, int index)
{
    const int old = model_.Selected();
    const bool found = model_.SelectRecord(kind, index);
    // Slots are repainted only when the selection moved; the return value reports whether the
    // record was found either way.
    if (model_.Selected() != old) {
        DrawSlot(old);
        DrawSlot(model_.Selected());
        CopyToView();
    }
    return found;
}

void UserMap::DrawMap()
{
    DrawSteps(DescribeMap(model_, size_));
    CopyToView();
}

void UserMap::DrawSlot(int slot)
{
    // A negative slot means none, and nothing is drawn.
    if (slot >= 0)
        DrawSteps(DescribeSlot(model_, size_, slot));
}

void UserMap::DrawSteps(const std::vector<MapDrawStep>& steps)
{
    // Before Place there is no bitmap, and then the steps are dropped.
    if (!DrawBitmap().IsOk() || steps.empty())
        return;
    wxMemoryDC dc(Buffer());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const MapDrawStep& step : steps) {
        switch (step.kind) {
        case MapDrawStep::Fill:
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ToWx(step.colour)));
            // Step right and bottom are exclusive: left 10 and right 50 fill 40 pixels.
            dc.DrawRectangle(step.left, step.top, step.right - step.left, step.bottom - step.top);
            break;
        case MapDrawStep::Frame:
            DrawFrame(dc, step.left, step.top, step.right, step.bottom, ToWx(step.colour), step.pen);
            break;
        case MapDrawStep::Picture:
            dc.DrawBitmap(pictures_.Get(step.picture, step.mirrored, step.tinted), step.left, step.top);
            break;
        case MapDrawStep::Text:
            dc.SetTextForeground(ToWx(step.colour));
            // A wxRect built from two points includes both corners, hence the - 1: left 10 and
            // right 50 still give width 40.
            dc.DrawLabel(step.text, wxRect(wxPoint(step.left, step.top), wxPoint(step.right - 1, step.bottom - 1)),
                         wxALIGN_CENTRE);
            break;
        }
    }
}

void UserMap::Hover(int slot)
{
    const int old = model_.Hovered();
    // An unchanged hover repaints nothing.
    if (!model_.HoverSlot(slot))
        return;
    DrawSlot(old);
    DrawSlot(model_.Hovered());
    CopyToView();
}

void UserMap::Select(int slot)
{
    const int old = model_.Selected();
    if (!model_.SelectSlot(slot))
        return;
    DrawSlot(old);
    DrawSlot(model_.Selected());
    // Refresh rather than CopyToView, so the map also takes the focus unless an edit is open.
    Refresh();
    int kind = 0, index = -1;
    model_.SelectedRecord(kind, index);
    // kind and index keep 0 and -1 unless SelectedRecord sets them.
    owner_.SelectBreaker(kind, index);
}

bool UserMap::MayTakeFocus() const { return !owner_.EditOpen(); }

void UserMap::ForwardMouseMove(wxWindow& from, const wxPoint& point)
{
    OwnerDrawnCtrl* ctrl = Control();
    if (!ctrl)
        return;
    wxPoint offset;
    // When from contains the control, the summed offsets convert the point directly; otherwise it
    // goes through screen coordinates.
    wxPoint local = OffsetWithin(*ctrl, from, offset) ? point - offset
                                                      : ctrl->ScreenToClient(from.ClientToScreen(point));
    MouseInput input;
    input.x = local.x;
    input.y = local.y;
    // Only the position is set; the action stays at MouseInput's default.
    OnMapMouse(*ctrl, input);
}

void UserMap::OnMapMouse(DrawingHost&, const MouseInput& input)
{
    if (input.action == MouseAction::Leave) {
        // Leaving the control clears the hover.
        Hover(-1);
        return;
    }
    // Only a point inside the visible map is over a slot: one above or
    // below it would find slots scrolled out of view.
    const bool inside = input.x >= 0 && input.y >= 0 && input.x < Width() && input.y < Height();
    // The scroll position lets the model map a view row to the map's row in the bitmap.
    const int slot = inside ? model_.SlotAtPoint(input.x, input.y, ScrollPos()) : -1;
    if (slot < 0)
        return;
    switch (input.action) {
    case MouseAction::Move:
        Hover(slot);
        Refresh();
        break;
    case MouseAction::LeftUp:
        Select(slot);
        break;
    case MouseAction::LeftDoubleClick:
        Select(slot);
        // Editing opens only when the selected slot refers to a record.
        if (model_.RefOf(model_.Selected()))
            owner_.EditSelected();
        break;
    case MouseAction::RightUp:
        Select(slot);
        ShowPopup(input.x, input.y, model_.ChoosePopup(model_.Selected()));
        break;
    default:
        break;
    }
}

void UserMap::ShowPopup(int x, int y, MapPopup popup)
{
    OwnerDrawnCtrl* ctrl = Control();
    if (!ctrl || popup == MapPopup::None)
        return;
    using Item = MenuItemTemplate;
    std::vector<Item> items;
    // DeleteBreaker offers only Delete. AddSubfeed offers only Add Subfeed. AddSingle offers
    // One-Pole, AddDouble adds Two-Pole, and other kinds also offer Three-Pole; AddTripleSubfeed
    // adds Add Subfeed as well.
    if (popup == MapPopup::DeleteBreaker) {
        items.push_back(Item::Command(kCmdDeleteBreaker, "Delete Breaker"));
    } else if (popup != MapPopup::AddSubfeed) {
        std::vector<Item> add{Item::Command(kCmdAddBreakerOne, "One-Pole")};
        if (popup != MapPopup::AddSingle)
            add.push_back(Item::Command(kCmdAddBreakerTwo, "Two-Pole"));
        if (popup != MapPopup::AddSingle && popup != MapPopup::AddDouble)
            add.push_back(Item::Command(kCmdAddBreakerThree, "Three-Pole"));
        items.push_back(Item::Popup("Add Breaker", std::move(add)));
    }
    if (popup == MapPopup::AddTripleSubfeed || popup == MapPopup::AddSubfeed)
        items.push_back(Item::Command(kCmdAddSubfeed, "Add Subfeed"));
    // The chosen command id is run at once; an id not listed in RunCommand does nothing.
    RunCommand(Prompt::PopupMenu(*ctrl, items, wxPoint(x, y)));
}

void UserMap::RunCommand(int id)
{
    switch (id) {
    case kCmdDeleteBreaker:
        owner_.OnDeleteBreaker();
        break;
    case kCmdAddBreakerOne:
        owner_.OnAddBreakerOne();
        break;
    case kCmdAddBreakerTwo:
        owner_.OnAddBreakerTwo();
        break;
    case kCmdAddBreakerThree:
        owner_.OnAddBreakerThree();
        break;
    case kCmdAddSubfeed:
        owner_.OnAddBreakerSubfeed();
        break;
    default:
        break;
    }
}

} // namespace qvdf_config
