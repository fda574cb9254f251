/*
 * Carries out user actions on a TemplateWindow's controls by building the toolkit's own events and
 * handing them to each control's event handler, so the dialog's handlers run as under real input.
 * Row actions check the control and row with UsableList and select the row before sending the row
 * notice; right clicks then add the context-menu request from the window the mouse would be over.
 * Static clicks and owner-drawn input go through SendMouse and ToolkitKey. WheelNotchAt alone goes
 * through GTK, feeding a synthetic scroll event to the innermost GDK window under the point.
 */
#include "ControlDriver.h"

#include "ListView.h"
#include "OwnerDrawnCtrl.h"
#include "TemplateWindow.h"

#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/toplevel.h>

namespace ControlDriver {
namespace {

// A null window counts as unusable, which covers a missing id and one that ItemAs could not cast.
bool Usable(const wxWindow* window) { return window && window->IsThisEnabled() && window->IsShown(); }

ListView* UsableList(TemplateWindow& dialog, int id, int row)
{
    auto* list = dialog.ItemAs<ListView>(id);
    // The row must lie in [0, RowCount); with 2 rows, row 2 and row -1 are both rejected.
    return Usable(list) && row >= 0 && row < list->RowCount() ? list : nullptr;
}

void SendListEvent(ListView& list, wxEventType type, int row)
{
    wxListEvent event(type, list.GetId());
    event.SetEventObject(&list);
    // The row is set directly on the event; -1 stands for the space below the rows.
    event.m_itemIndex = row;
    list.GetEventHandler()->ProcessEvent(event);
}

void SendMouse(wxWindow& window, wxEventType type, int x, int y, int wheel = 0)
{
    wxMouseEvent event(type);
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    event.SetPosition(wxPoint(x, y));
    // One notch is a rotation of ±120 with a delta of 120 and 3 lines per action.
    if (type == wxEVT_MOUSEWHEEL) {
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
    }
    window.GetEventHandler()->ProcessEvent(event);
}

wxEventType TypeOf(MouseAction action)
{
    // CaptureLost has no mouse event type and maps to wxEVT_NULL; Mouse sends its own capture-lost
    // event before this is reached.
    switch (action) {
    case MouseAction::Move:
        return wxEVT_MOTION;
    case MouseAction::Leave:
        return wxEVT_LEAVE_WINDOW;
    case MouseAction::LeftDown:
        return wxEVT_LEFT_DOWN;
    case MouseAction::LeftUp:
        return wxEVT_LEFT_UP;
    case MouseAction::LeftDoubleClick:
        return wxEVT_LEFT_DCLICK;
    case MouseAction::RightDown:
        return wxEVT_RIGHT_DOWN;
    case MouseAction::RightUp:
        return wxEVT_RIGHT_UP;
    case MouseAction::Wheel:
        return wxEVT_MOUSEWHEEL;
    case MouseAction::CaptureLost:
        break;
    }
    return wxEVT_NULL;
}

int ToolkitKey(int key)
{
    // The program's key codes become the toolkit's; any other value passes through unchanged, so
    // toolkit codes are accepted as they are.
    switch (key) {
    case kKeyLeft:
        return WXK_LEFT;
    case kKeyRight:
        return WXK_RIGHT;
    case kKeyUp:
        return WXK_UP;
    case kKeyDown:
        return WXK_DOWN;
    case kKeyPageUp:
        return WXK_PAGEUP;
    case kKeyPageDown:
        return WXK_PAGEDOWN;
    case kKeyHome:
        return WXK_HOME;
    case kKeyEnd:
        return WXK_END;
    default:
        return key;
    }
}

} // namespace

std::vector<std::vector<std::string>> Rows(const TemplateWindow& dialog, int id)
{
    std::vector<std::vector<std::string>> rows;
    auto* list = dialog.ItemAs<ListView>(id);
    if (!list)
        return rows;
    // At least one column is read, so a list with no columns still gives one cell per row.
    int columns = std::max(list->ColumnCount(), 1);
    for (int r = 0; r < list->RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(list->Cell(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

bool SelectRow(TemplateWindow& dialog, int id, int row)
{
    ListView* list = UsableList(dialog, id, row);
    // False when the list or row is unusable, or when the list's own SelectRow refuses.
    return list && list->SelectRow(row);
}

namespace {

// A row clicked is a row selected first, as under the mouse.
bool ClickRow(TemplateWindow& dialog, int id, int row, wxEventType type)
{
    ListView* list = UsableList(dialog, id, row);
    if (!list)
        return false;
    // Selection comes before the notice, so a handler reading the current row sees the clicked
    // one.
    list->SelectRow(row);
    SendListEvent(*list, type, row);
    return true;
}

// The list's rows window: the one under the mouse over the rows. The
// toolkit's own class is private, hence the address compared.
wxWindow& RowsWindow(ListView& list)
{
    for (wxWindow* child : list.GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(list.m_mainWin))
            return *child;
    // Falls back to the list itself when no child matches the rows window.
    return list;
}

// After its own notice the toolkit asks for a context menu at the pointer:
// on a row from the rows window, below the rows from the list itself. The
// request travels up to the window.
void SendContextMenuRequest(ListView& list, int row)
{
    wxRect rect;
    // A row whose rectangle cannot be had is treated as a click below the rows.
    const bool onRow = row >= 0 && list.GetItemRect(row, rect);
    if (!onRow)
        rect = wxRect(wxPoint(4, list.GetClientSize().y - 4), wxSize(1, 1));
    wxWindow& from = onRow ? RowsWindow(list) : list;
    // The position goes out in screen coordinates, as context-menu events carry it.
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, from.GetId(), list.ClientToScreen(rect.GetPosition()));
    request.SetEventObject(&from);
    from.GetEventHandler()->ProcessEvent(request);
}

} // namespace

bool RightClickRow(TemplateWindow& dialog, int id, int row)
{
    if (!ClickRow(dialog, id, row, wxEVT_LIST_ITEM_RIGHT_CLICK))
        return false;
    // ClickRow already found the list usable, so the cast cannot give null here.
    SendContextMenuRequest(*dialog.ItemAs<ListView>(id), row);
    return true;
}

bool RightClickBelowRows(TemplateWindow& dialog, int id)
{
    auto* list = dialog.ItemAs<ListView>(id);
    if (!Usable(list))
        return false;
    // The notice with row -1 is sent without selecting anything.
    SendListEvent(*list, wxEVT_LIST_ITEM_RIGHT_CLICK, -1);
    SendContextMenuRequest(*list, -1);
    return true;
}

bool DoubleClickRow(TemplateWindow& dialog, int id, int row)
{
    return ClickRow(dialog, id, row, wxEVT_LIST_ITEM_ACTIVATED);
}

bool ClickStatic(TemplateWindow& dialog, int id)
{
    wxWindow* window = dialog.Item(id);
    if (!Usable(window))
        return false;
    wxSize size = window->GetClientSize();
    // Both press and release fall in the middle of the client area; a 50 by 10 control gets them
    // at (25, 5).
    SendMouse(*window, wxEVT_LEFT_DOWN, size.x / 2, size.y / 2);
    SendMouse(*window, wxEVT_LEFT_UP, size.x / 2, size.y / 2);
    return true;
}

bool DoubleClickStatic(TemplateWindow& dialog, int id)
{
    // The first press and release come from ClickStatic, so the sequence is press, release,
    // double-click press, release.
    if (!ClickStatic(dialog, id))
        return false;
    wxWindow* window = dialog.Item(id);
    wxSize size = window->GetClientSize();
    SendMouse(*window, wxEVT_LEFT_DCLICK, size.x / 2, size.y / 2);
    SendMouse(*window, wxEVT_LEFT_UP, size.x / 2, size.y / 2);
    return true;
}

bool Mouse(TemplateWindow& dialog, int id, const MouseInput& input)
{
    auto* control = dialog.ItemAs<OwnerDrawnCtrl>(id);
    if (!Usable(control))
        return false;
    if (input.action == MouseAction::CaptureLost) {
        // Capture loss carries no position, so input.x and input.y are not used.
        wxMouseCaptureLostEvent event(control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        return true;
    }
    // Coordinates pass through unchanged, since they are already in the control's space.
    SendMouse(*control, TypeOf(input.action), input.x, input.y, input.wheelDelta);
    return true;
}

bool Key(TemplateWindow& dialog, int id, int key)
{
    auto* control = dialog.ItemAs<OwnerDrawnCtrl>(id);
    if (!Usable(control))
        return false;
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(control);
    event.SetId(control->GetId());
    // WXK_ codes reach the control, so its key handler sees them as toolkit keys.
    event.m_keyCode = ToolkitKey(key);
    control->GetEventHandler()->ProcessEvent(event);
    return true;
}

wxImage Render(const TemplateWindow& dialog, int id)
{
    auto* control = dialog.ItemAs<OwnerDrawnCtrl>(id);
    // Without an owner-drawn control at id an empty image comes back.
    return control ? control->Render() : wxImage();
}

namespace {

// The topmost shown window at (x, y) of window, as the display picks the
// one under the pointer; (x, y) become that window's coordinates.
GdkWindow* InnermostAt(GdkWindow* window, int& x, int& y)
{
    // Children are listed topmost first.
    for (GList* link = gdk_window_peek_children(window); link; link = link->next) {
        // The first visible child containing the point wins, because the list puts the topmost
        // child first.
        auto* child = static_cast<GdkWindow*>(link->data);
        int left = 0, top = 0;
        gdk_window_get_position(child, &left, &top);
        if (gdk_window_is_visible(child) && x >= left && y >= top && x < left + gdk_window_get_width(child)
            && y < top + gdk_window_get_height(child)) {
            // The point becomes relative to the child before descending, so the returned
            // coordinates belong to the innermost window.
            x -= left;
            y -= top;
            return InnermostAt(child, x, y);
        }
    }
    return window;
}

} // namespace

bool WheelNotchAt(TemplateWindow& dialog, const wxPoint& at, bool down)
{
    wxWindow& parent = dialog.ControlParent();
    auto* host = static_cast<GtkWidget*>(dialog.HostWindow().GetHandle());
    GdkWindow* top = host ? gtk_widget_get_window(host) : nullptr;
    // The point has to fall inside the controls' parent's client area; a window that is not
    // viewable gives false.
    if (!top || !gdk_window_is_viewable(top) || !wxRect(parent.GetClientSize()).Contains(at))
        return false;
    const wxPoint screen = parent.ClientToScreen(at);
    int originX = 0, originY = 0;
    gdk_window_get_origin(top, &originX, &originY);
    // The screen point minus the top GDK window's origin gives coordinates in that window, where
    // InnermostAt starts its search.
    int x = screen.x - originX, y = screen.y - originY;
    GdkWindow* under = InnermostAt(top, x, y);

    GdkEvent* notch = gdk_event_new(GDK_SCROLL);
    // A reference is taken because gdk_event_free drops the event's reference to its window.
    notch->scroll.window = GDK_WINDOW(g_object_ref(under));
    // send_event marks the event as synthetic rather than from the display.
    notch->scroll.send_event = TRUE;
    notch->scroll.time = GDK_CURRENT_TIME;
    notch->scroll.x = x;
    notch->scroll.y = y;
    notch->scroll.x_root = screen.x;
    notch->scroll.y_root = screen.y;
    notch->scroll.direction = down ? GDK_SCROLL_DOWN : GDK_SCROLL_UP;
    // The default seat's pointer is set as the event's device and source device.
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(top)));
    gdk_event_set_device(notch, pointer);
    gdk_event_set_source_device(notch, pointer);
    // GTK dispatches the event as it would one from the display: to the innermost window, then up
    // through its parents.
    gtk_main_do_event(notch);
    gdk_event_free(notch);
    return true;
}

bool WheelNotch(TemplateWindow& dialog, int id, bool down)
{
    wxWindow* window = dialog.Item(id);
    if (!Usable(window))
        return false;
    // GetRect is in the parent's client coordinates, which WheelNotchAt expects; a rectangle at
    // (10, 20) sized 40 by 14 gives the point (30, 27).
    const wxRect rect = window->GetRect();
    return WheelNotchAt(dialog, rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2), down);
}

} // namespace ControlDriver
