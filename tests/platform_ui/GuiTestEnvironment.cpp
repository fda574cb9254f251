#include "GuiTestEnvironment.h"

#include "DesktopStyle.h"

#include <chrono>
#include <cstdlib>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <thread>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace {

bool g_display = false;
constexpr int kStartAttempts = 3;

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return;
        static int argc = 1;
        static char name[] = "gui-test";
        static char* argv[] = {name, nullptr};
        // A display server busy with many test programs at once may refuse a
        // connection for a moment; a display that never answers fails the
        // program rather than skipping its tests unseen. A refusal is logged
        // to standard error: the toolkit's own log target would hold it and
        // show it in a message box that nobody answers once a later attempt
        // succeeds.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        for (int attempt = 0; attempt < kStartAttempts && !g_display; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            wxApp::SetInstance(new wxApp());
            g_display = wxEntryStart(argc, argv);
        }
        if (!g_display)
            ADD_FAILURE() << "DISPLAY is " << display << " but the toolkit could not start on it";
        // A failed toolkit assertion fails the test instead of opening a box.
        wxSetAssertHandler(
            [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
                ADD_FAILURE() << "wxWidgets assertion " << cond.utf8_string() << " in " << func.utf8_string() << " at "
                              << file.utf8_string() << ":" << line << ": " << msg.utf8_string();
            });
        if (!g_display)
            return;
        wxTheApp->SetAppName("GuiTest");
        wxTheApp->SetAppDisplayName("GuiTest");
        wxInitAllImageHandlers();
        DesktopStyle::Apply();
    }

    void TearDown() override
    {
        if (g_display)
            wxEntryCleanup();
        g_display = false;
    }
};

// Registered before main runs the tests.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

namespace GuiTest {

bool DisplayAvailable() { return g_display; }

bool RunUntil(const std::function<bool()>& done, int maxMs)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < maxMs) {
        wxGUIEventLoop loop;
        wxTimer timer;
        // A nested loop (a dialog's) may be the running one when the tick
        // comes; this loop ends at the next tick after it is back on top.
        timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) {
            if (loop.IsRunning())
                loop.Exit();
        });
        timer.Start(10);
        loop.Run();
    }
    return done();
}

void RunFor(int ms)
{
    wxStopWatch watch;
    RunUntil([&watch, ms] { return watch.Time() >= ms; }, ms + 1000);
}

void Settle()
{
    // A round trip on the toolkit's own connection: the server has handled
    // every request before it, the input simulator's too (it waits for each
    // of its own), and every event they caused is queued ahead of the reply.
    gdk_display_sync(gdk_display_get_default());
    // Then handle those events and whatever they post, until none is left.
    // (The toolkit's own sources, such as its frame clock, are always about
    // to be ready; only the server's events and our own posts are counted.)
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    int rounds = 0;
    RunUntil([&rounds, display] { return rounds++ > 0 && XPending(display) == 0 && !wxTheApp->HasPendingEvents(); });
}

void WaitPastDoubleClickTime()
{
    // The server stamped the last press once it reached the toolkit; a
    // press sent after the double-click time from now is a new click.
    Settle();
    gint doubleClickMs = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickMs, nullptr);
    RunFor(doubleClickMs + 100);
}

bool WaitShown(wxWindow& top)
{
    auto* widget = static_cast<GtkWidget*>(top.GetHandle());
    const bool shown = RunUntil([widget] {
        GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
        return window && gtk_widget_get_mapped(widget) && gdk_window_is_viewable(window);
    });
    // Laid out and drawn in frames of the window's clock, which are timed,
    // not pending. The first frame lays the window out; the sizes its
    // controls set in answer (a list sizing its header and rows) are laid
    // out in the next one: wait for two frames that draw it to end.
    bool drawn = false;
    if (GdkFrameClock* clock = shown ? gtk_widget_get_frame_clock(widget) : nullptr) {
        int frames = 0;
        const gulong handler = g_signal_connect(
            clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer count) { ++*static_cast<int*>(count); }),
            &frames);
        for (int frame = 1; frame <= 2; ++frame) {
            gtk_widget_queue_draw(widget);
            drawn = RunUntil([&frames, frame] { return frames >= frame; });
            Settle();
        }
        g_signal_handler_disconnect(clock, handler);
    }
    return shown && drawn;
}

bool DestroyAndSettle(wxWindow* top)
{
    top->Destroy();
    // A top-level window is deleted when the loop next goes idle.
    const bool gone = RunUntil([top] { return !wxTheApp->IsScheduledForDestruction(top); });
    Settle();
    return gone;
}

void ClickOn(wxWindow& window)
{
    // Placed through the parent: a text-left check box maps its own client
    // space right to left, which would put the middle off the control.
    wxRect rect = window.GetRect();
    wxPoint middle = rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
    if (window.GetParent() && !window.IsTopLevel())
        middle = window.GetParent()->ClientToScreen(middle);
    else
        middle = window.GetScreenPosition() + wxSize(rect.width / 2, rect.height / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(middle);
    Settle();
    sim.MouseClick();
    Settle();
}

void TypeKeys(const std::string& text)
{
    wxUIActionSimulator sim;
    sim.Text(text.c_str());
    Settle();
}

void PressKey(int keyCode)
{
    wxUIActionSimulator sim;
    sim.Char(keyCode);
    Settle();
}

} // namespace GuiTest

// The toolkit's libraries keep caches (fonts, themes, type registries) for
// the life of the process; a leak check under the sanitizers reports only
// our own code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libatk-1.0.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgdk_pixbuf-2.0.so\n";
}
