#include "DesktopStyle.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/window.h>

namespace DesktopStyle {
namespace {

const char kCss[] =
    "entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; padding-left: 4px; padding-right: 4px; }\n"
    "button { min-height: 0; min-width: 0; padding: 1px 6px; }\n"
    "combobox button { padding-top: 0; padding-bottom: 0; }\n"
    "combobox box { min-height: 0; }\n";

// What WorkArea answers instead of the displays' own, when set.
wxRect g_workAreaOverride;

GtkWidget* WidgetOf(wxWindow& window) { return static_cast<GtkWidget*>(window.GetHandle()); }

// The label a check box or button draws its caption with, if any.
GtkLabel* CaptionOf(GtkWidget* widget)
{
    GtkWidget* child = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    return child && GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
}

} // namespace

void Realize(wxWindow& window)
{
    GtkWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    gtk_widget_realize(widget);
    window.InvalidateBestSize();
    for (wxWindow* child : window.GetChildren())
        child->InvalidateBestSize();
}

void FocusInWindow(wxWindow& control)
{
    GtkWidget* widget = WidgetOf(control);
    if (!widget)
        return;
    // A control made of several widgets (a list, a multi-line edit) takes
    // the focus in its first part that can have it.
    if (GTK_IS_CONTAINER(widget) && !gtk_widget_get_can_focus(widget))
        gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD);
    else
        gtk_widget_grab_focus(widget);
}

bool HasFocusInWindow(wxWindow& topLevel)
{
    GtkWidget* widget = WidgetOf(topLevel);
    return widget && GTK_IS_WINDOW(widget) && gtk_window_get_focus(GTK_WINDOW(widget));
}

void CutCaptionAtEnd(wxWindow& checkBox)
{
    if (GtkWidget* widget = WidgetOf(checkBox))
        if (GtkLabel* caption = CaptionOf(widget))
            gtk_label_set_ellipsize(caption, PANGO_ELLIPSIZE_END);
}

void PutTextLeft(wxWindow& checkBox)
{
    if (GtkWidget* widget = WidgetOf(checkBox))
        gtk_widget_set_direction(widget, GTK_TEXT_DIR_RTL);
}

void KeepLinesWhole(wxWindow& label)
{
    GtkWidget* widget = WidgetOf(label);
    if (widget && GTK_IS_LABEL(widget))
        gtk_label_set_line_wrap(GTK_LABEL(widget), FALSE);
}

wxSize MinimumSize(wxWindow& window)
{
    GtkWidget* widget = WidgetOf(window);
    if (!widget)
        return window.GetBestSize();
    int minWidth = 0, minHeight = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &minWidth, &natural);
    GtkLabel* caption = CaptionOf(widget);
    if (caption && gtk_label_get_ellipsize(caption) != PANGO_ELLIPSIZE_NONE)
        minWidth = natural;
    gtk_widget_get_preferred_height(widget, &minHeight, &natural);
    return wxSize(minWidth, minHeight);
}

wxSize ShownMinimumSize(wxWindow& window)
{
    GtkWidget* widget = WidgetOf(window);
    if (!widget || gtk_widget_get_visible(widget))
        return MinimumSize(window);
    gtk_widget_show(widget);
    const wxSize size = MinimumSize(window);
    gtk_widget_hide(widget);
    return size;
}

void OverrideWorkArea(const wxRect& area) { g_workAreaOverride = area; }

wxRect WorkArea(const wxWindow* near)
{
    if (!g_workAreaOverride.IsEmpty())
        return g_workAreaOverride;
    int index = near ? wxDisplay::GetFromWindow(near) : wxNOT_FOUND;
    wxDisplay display(index == wxNOT_FOUND ? 0u : unsigned(index));
    return display.GetClientArea();
}

void Apply()
{
    // No window of ours handles update-UI or idle events; sent to every
    // window at every idle pass, they cost a live monitor a good part of
    // its window thread. A window that wants them asks with its extra style.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    static bool applied = false;
    if (applied)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(provider, kCss, -1, nullptr)) {
        g_object_unref(provider);
        return;
    }
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    applied = true;
}

} // namespace DesktopStyle
