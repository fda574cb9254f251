/*
 * Test helpers that inspect a TemplateWindow on the GTK port and describe what they find as text
 * lines. The layout checks walk the children of the host's ControlParent in its coordinates, and
 * they skip scroll bars. View gives the part of that area not covered by shown scroll bars. Each
 * problem line names the control's id and label, and FitProblems gathers the lines from five
 * checks in a fixed order. Other helpers read GTK directly to report a control's caption fit and
 * the focused control, and to save a screenshot after running the event loop.
 */
#include "WindowCheck.h"

#include "DesktopStyle.h"
#include "TemplateWindow.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace WindowCheck {
namespace {

// Windows that are not controls have no label, and they describe as an empty string.
std::string LabelOf(const wxWindow* window)
{
    if (auto* control = dynamic_cast<const wxControl*>(window))
        return control->GetLabelText().utf8_string();
    return std::string();
}

std::string Describe(const wxWindow* window, const std::string& reason)
{
    return std::to_string(window->GetId()) + " \"" + LabelOf(window) + "\": " + reason;
}

// Runs the toolkit's own loop for a while, so the window is mapped, laid
// out and painted as it would be on a desktop.
void RunEventLoopFor(int ms)
{
    // The timer stops the loop it was started for. If the timer fires before Run has started the
    // loop, it retries every 10 ms until the loop is running.
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop, &timer](wxTimerEvent&) {
        if (loop.IsRunning())
            loop.Exit();
        else
            timer.StartOnce(10);
    });
    timer.StartOnce(ms);
    loop.Run();
}

// The window's pixels as the X server holds them, read through GDK.
bool CaptureToPng(wxTopLevelWindow& window, const std::string& path)
{
    // There is no GdkWindow until the widget is realized, so an unshown or zero-sized window gives
    // false and no file is written.
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    wxSize size = window.GetSize();
    if (!gdkWindow || size.x <= 0 || size.y <= 0)
        return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, size.x, size.y);
    if (!pixbuf)
        return false;
    bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != 0;
    // The pixbuf is released whether or not the save succeeded.
    g_object_unref(pixbuf);
    return saved;
}

// The part of the controls' area in view, in the control parent's coordinates.
wxRect View(const TemplateWindow& host)
{
    // The view starts as the whole client area. Each shown scroll bar cuts it at the bar's
    // position: with a client width of 400 and a vertical bar at x=385, the width becomes 385.
    wxRect view(host.ControlParent().GetClientSize());
    for (const wxWindow* child : host.ControlParent().GetChildren())
        if (auto* bar = dynamic_cast<const wxScrollBar*>(child); bar && bar->IsShown()) {
            if (bar->IsVertical())
                view.width = std::min(view.width, bar->GetPosition().x);
            else
                view.height = std::min(view.height, bar->GetPosition().y);
        }
    return view;
}

} // namespace

bool InView(const TemplateWindow& host, int id)
{
    const wxWindow* window = host.Item(id);
    // This is true only when the control's whole rectangle lies inside the view. A missing id
    // gives false.
    return window && View(host).Contains(window->GetRect());
}

std::vector<std::string> ClippedControls(const TemplateWindow& host)
{
    std::vector<std::string> found;
    const wxSize client = host.AreaSize();
    for (const wxWindow* window : host.ControlParent().GetChildren()) {
        if (dynamic_cast<const wxScrollBar*>(window))
            continue;
        wxRect rect = window->GetRect();
        // The rectangle is shifted by the host's ScrollPosition before it is compared with
        // AreaSize.
        rect.Offset(host.ScrollPosition());
        // A hidden control may wait outside a window that grows to show it.
        if (window->IsShown()
            && (rect.GetRight() >= client.x || rect.GetBottom() >= client.y || rect.x < 0 || rect.y < 0))
            found.push_back(Describe(window, "outside the dialog"));
        const wxSize view = View(host).GetSize();
        if (window->IsShown() && (rect.width > view.x || rect.height > view.y))
            found.push_back(Describe(window, "larger than the part of the dialog in view"));
        // Controls that show a label are checked for width. Single-row controls, which are the
        // labelled ones plus choices and one-line edits, are checked for height.
        bool textControl = dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxButton*>(window)
            || dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window);
        bool rowControl = textControl || dynamic_cast<const wxChoice*>(window)
            || (dynamic_cast<const wxTextCtrl*>(window) && !static_cast<const wxTextCtrl*>(window)->IsMultiLine());
        // MinimumSize takes a non-const window, hence the const_cast.
        wxSize best = DesktopStyle::MinimumSize(*const_cast<wxWindow*>(window));
        if (textControl && !LabelOf(window).empty() && best.x > rect.width)
            found.push_back(
                Describe(window, "needs " + std::to_string(best.x) + " px width, has " + std::to_string(rect.width)));
        if (rowControl && best.y > rect.height)
            found.push_back(
                Describe(window, "needs " + std::to_string(best.y) + " px height, has " + std::to_string(rect.height)));
        if (auto* box = dynamic_cast<const wxStaticBox*>(window)) {
            int textWidth = box->GetTextExtent(box->GetLabelText()).x;
            // The caption plus a 16 px margin must fit the box's width.
            if (textWidth + 16 > rect.width)
                found.push_back(Describe(window, "caption wider than the box"));
        }
    }
    return found;
}

std::vector<std::string> OverlappingControls(const TemplateWindow& host)
{
    std::vector<const wxWindow*> shown;
    for (const wxWindow* window : host.ControlParent().GetChildren())
        if (window->IsShown() && !dynamic_cast<const wxScrollBar*>(window))
            shown.push_back(window);
    // A static box that contains another control's whole rectangle is a group around it, not an
    // overlap.
    auto holds = [](const wxWindow* group, const wxWindow* other) {
        return dynamic_cast<const wxStaticBox*>(group) && group->GetRect().Contains(other->GetRect());
    };
    std::vector<std::string> found;
    // Each pair is compared once. The line names the earlier child first and the later one second.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const wxWindow* a = shown[i];
            const wxWindow* b = shown[j];
            if (a->GetRect().Intersects(b->GetRect()) && !holds(a, b) && !holds(b, a))
                found.push_back(Describe(a, "overlaps " + std::to_string(b->GetId()) + " \"" + LabelOf(b) + "\""));
        }
    return found;
}

std::vector<std::string> WorkAreaFit(const wxTopLevelWindow& window)
{
    const wxRect area = DesktopStyle::WorkArea(&window);
    const wxSize outer = window.GetSize();
    // The outer size, frame included, is compared with the work area on each axis.
    if (outer.x <= area.width && outer.y <= area.height)
        return {};
    return {std::to_string(outer.x) + "x" + std::to_string(outer.y) + " does not fit the work area "
            + std::to_string(area.width) + "x" + std::to_string(area.height)};
}

std::vector<std::string> SidewaysScrolling(const TemplateWindow& host)
{
    // For example, an area 600 px wide with 480 px in view gives a line, while equal widths give
    // none.
    const int area = host.AreaSize().x, view = View(host).width;
    if (area <= view)
        return {};
    return {"scrolls sideways: the controls' area is " + std::to_string(area) + " px wide, " + std::to_string(view)
            + " px of it in view"};
}

std::vector<std::string> UnreachableControls(TemplateWindow& host)
{
    std::vector<std::string> found;
    for (wxWindow* window : host.ControlParent().GetChildren()) {
        if (!window->IsShown() || dynamic_cast<const wxScrollBar*>(window))
            continue;
        // As the toolkit tells the focus moving to it (Tab).
        wxChildFocusEvent focus(window);
        // After this focus event has been handled, each control is measured again against the
        // view.
        window->GetEventHandler()->ProcessEvent(focus);
        if (!View(host).Contains(window->GetRect()))
            found.push_back(Describe(window, "cannot be brought whole into view"));
    }
    return found;
}

std::vector<std::string> FitProblems(TemplateWindow& host)
{
    std::vector<std::string> found;
    // The lines come out in this order: clipped, overlapping, work area, sideways, unreachable.
    for (auto lines : {ClippedControls(host), OverlappingControls(host), WorkAreaFit(host.HostWindow()),
                       SidewaysScrolling(host), UnreachableControls(host)})
        found.insert(found.end(), lines.begin(), lines.end());
    return found;
}

std::string CaptionShown(const TemplateWindow& host, int id)
{
    const wxWindow* window = host.Item(id);
    auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    // Only a bin widget whose child is a GtkLabel has a caption to measure. Anything else reports
    // "no caption".
    GtkWidget* child = widget && GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (!child || !GTK_IS_LABEL(child))
        return "no caption";
    // The label's layout in the coordinates the box is allocated in.
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    int x = 0, y = 0, width = 0, height = 0;
    // The layout offsets and the box's allocation are in the same coordinates, so the label's
    // extent can be compared with the box's edges directly.
    gtk_label_get_layout_offsets(GTK_LABEL(child), &x, &y);
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(child));
    pango_layout_get_pixel_size(layout, &width, &height);
    if (x < box.x)
        return "cut at its start";
    if (x + width > box.x + box.width)
        return "cut at its end";
    return pango_layout_is_ellipsized(layout) ? "ends in an ellipsis" : "whole";
}

int FocusedControl(const TemplateWindow& host)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(host.HostWindow().GetHandle()));
    // With no focus widget, the result is kIdStatic.
    if (!focus)
        return kIdStatic;
    for (const ControlTemplate& c : host.Template().controls) {
        // kIdStatic entries are skipped, because that id cannot name a single control.
        const wxWindow* window = c.id == kIdStatic ? nullptr : host.Item(c.id);
        auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
        // A control made of several widgets has the focus in one of them.
        if (widget && (focus == widget || gtk_widget_is_ancestor(focus, widget)))
            return c.id;
    }
    return kIdStatic;
}

std::vector<std::string> ScreenFit(const wxSize& outer)
{
    // A desktop panel and the title bar the window manager adds.
    constexpr int kPanel = 40, kTitleBar = 32;
    static const wxSize kScreens[] = {{1366, 768}, {1920, 1080}};
    std::vector<std::string> found;
    for (const wxSize& screen : kScreens)
        if (outer.x > screen.x || outer.y + kTitleBar > screen.y - kPanel)
            found.push_back("does not fit " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
    return found;
}

bool SaveScreenshot(wxTopLevelWindow& window, const std::string& path)
{
    // The window is centred, shown, raised and repainted, and the loop then runs for 300 ms so the
    // pixels are on screen before capture.
    window.CentreOnScreen();
    window.Show();
    window.Raise();
    window.Refresh();
    RunEventLoopFor(300);
    return CaptureToPng(window, path);
}

} // namespace WindowCheck
