/*
 * Checks laid-out template dialogs and captures top-level windows as images. ClippedControls walks
 * a dialog's direct children once. It compares each child's rectangle with the client area, with
 * the toolkit's minimum size and, for group boxes, with the caption width, and returns one
 * described line per problem. SaveScreenshot shows the window and runs a private event loop for a
 * short time so the window is mapped and painted. It then reads the window's pixels through GTK
 * and GDK functions that are looked up at run time.
 */
#include "WindowCheck.h"

#include "DesktopStyle.h"
#include "TemplateDialog.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace WindowCheck {
namespace {

// Only controls carry a label. Any other window gives an empty string, which also turns off the
// width check in ClippedControls.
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
    wxGUIEventLoop loop;
    wxTimer timer;
    // If the timer fires while the loop is not yet running, it re-arms every 10 ms until the loop
    // runs, so the exit reaches that loop and is not lost.
    timer.Bind(wxEVT_TIMER, [&loop, &timer](wxTimerEvent&) {
        if (loop.IsRunning())
            loop.Exit();
        else
            timer.StartOnce(10);
    });
    timer.StartOnce(ms);
    loop.Run();
}

// The window's pixels as the X server holds them, read through GDK (the
// library is loaded with the toolkit; its header is not part of the build).
bool CaptureToPng(wxTopLevelWindow& window, const std::string& path)
{
    using GetWindow = void* (*)(void* widget);
    using FromWindow = void* (*)(void* window, int x, int y, int width, int height);
    using Save = int (*)(void* pixbuf, const char* file, const char* type, void** error, ...);
    using Unref = void (*)(void* object);
    // Looked up once per process among the symbols already loaded. If any one is missing, every
    // capture returns false.
    static auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static auto fromWindow = reinterpret_cast<FromWindow>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    static auto save = reinterpret_cast<Save>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_save"));
    static auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!getWindow || !fromWindow || !save || !unref || !window.GetHandle())
        return false;
    void* gdkWindow = getWindow(window.GetHandle());
    wxSize size = window.GetSize();
    if (!gdkWindow || size.x <= 0 || size.y <= 0)
        return false;
    void* pixbuf = fromWindow(gdkWindow, 0, 0, size.x, size.y);
    if (!pixbuf)
        return false;
    // A null error argument means no error object comes back. The pixbuf is released whether or
    // not saving worked.
    bool saved = save(pixbuf, path.c_str(), "png", nullptr, nullptr) != 0;
    unref(pixbuf);
    return saved;
}

} // namespace

std::vector<std::string> ClippedControls(const TemplateDialog& dialog)
{
    std::vector<std::string> found;
    wxSize client = dialog.GetClientSize();
    for (const wxWindow* window : dialog.GetChildren()) {
        wxRect rect = window->GetRect();
        // GetRight is x plus width minus one. With a client width of 200, a control at x 150 fits
        // at width 50 and is reported at width 51.
        if (rect.GetRight() >= client.x || rect.GetBottom() >= client.y || rect.x < 0 || rect.y < 0)
            found.push_back(Describe(window, "outside the dialog"));
        bool textControl = dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxButton*>(window)
            || dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window);
        bool rowControl = textControl || dynamic_cast<const wxChoice*>(window)
            || (dynamic_cast<const wxTextCtrl*>(window)
                && !static_cast<const wxTextCtrl*>(window)->IsMultiLine());
        wxSize best = DesktopStyle::MinimumSize(*const_cast<wxWindow*>(window));
        if (textControl && !LabelOf(window).empty() && best.x > rect.width)
            found.push_back(Describe(window, "needs " + std::to_string(best.x) + " px width, has "
                                                 + std::to_string(rect.width)));
        if (rowControl && best.y > rect.height)
            found.push_back(Describe(window, "needs " + std::to_string(best.y) + " px height, has "
                                                 + std::to_string(rect.height)));
        if (auto* box = dynamic_cast<const wxStaticBox*>(window)) {
            int textWidth = box->GetTextExtent(box->GetLabelText()).x;
            // Example: a caption 90 px wide needs a box at least 106 px wide, since 90 + 16 must
            // not exceed the width.
            if (textWidth + 16 > rect.width)
                found.push_back(Describe(window, "caption wider than the box"));
        }
    }
    return found;
}

bool SaveScreenshot(wxTopLevelWindow& window, const std::string& path)
{
    // The window is shown, raised and refreshed before the 300 ms loop, so the capture reads
    // painted pixels.
    window.CentreOnScreen();
    window.Show();
    window.Raise();
    window.Refresh();
    RunEventLoopFor(300);
    return CaptureToPng(window, path);
}

} // namespace WindowCheck
