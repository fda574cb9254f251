#pragma once

#include "GuiTestEnvironment.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>

// Runs the event loop until the X server has mapped the shown window and
// told the toolkit so: a click or key sent through the server before then
// reaches whatever was there. False when that took more than ms.
inline bool RunUntilOnDisplay(wxTopLevelWindow& window, int ms = 10000)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    return GuiTest::RunUntil(
        [widget] {
            GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
            return shown && !(gdk_window_get_state(shown) & GDK_WINDOW_STATE_WITHDRAWN);
        },
        ms);
}
