// Each of the four programs, started as the user starts it, with its connect
// dialog up: a termination signal ends it through its exit path with status
// 0 instead of the signal's default death.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartCap = std::chrono::seconds(30);
constexpr auto kEndCap = std::chrono::seconds(30);

struct Case {
    const char* name;
    const char* path;
    const char* argument; // or null
    const char* dialog;   // the title of the window that is up when the signal comes
    int signal;
};

// The process's own viewable top-level window with this title, as the X
// server knows it; the toolkit marks each window with its process id.
class WindowFinder {
public:
    WindowFinder() : display_(XOpenDisplay(nullptr), XCloseDisplay)
    {
        // Other tests' windows come and go while the tree is walked: a
        // window gone meanwhile is simply not the one looked for.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    bool Open() const { return display_ != nullptr; }

    bool Shows(pid_t pid, const std::string& title) const
    {
        Display* d = display_.get();
        XSync(d, False);
        Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, root, &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i)
            found = PidOf(children[i]) == long(pid) && Viewable(children[i]) && TitleOf(children[i]) == title;
        XFree(children);
        return found;
    }

private:
    long PidOf(Window w) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        const Atom pidAtom = XInternAtom(display_.get(), "_NET_WM_PID", False);
        long pid = -1;
        if (XGetWindowProperty(display_.get(), w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                               &data)
                == Success
            && data && items == 1 && format == 32)
            pid = long(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }
    bool Viewable(Window w) const
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_.get(), w, &attributes) && attributes.map_state == IsViewable;
    }
    std::string TitleOf(Window w) const
    {
        char* name = nullptr;
        std::string title;
        if (XFetchName(display_.get(), w, &name) && name)
            title = name;
        if (name)
            XFree(name);
        return title;
    }

    std::unique_ptr<Display, int (*)(Display*)> display_;
};

pid_t Spawn(const Case& c, const std::string& home)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The user's settings stay out of it.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(c.path)};
        if (c.argument)
            argv.push_back(const_cast<char*>(c.argument));
        argv.push_back(nullptr);
        execv(c.path, argv.data());
        _exit(127);
    }
    return pid;
}

// The child's wait status, or -1 when it had not ended within the cap.
int WaitForEnd(pid_t pid)
{
    const auto end = Clock::now() + kEndCap;
    int status = 0;
    while (Clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string Describe(int status)
{
    if (status == -1)
        return "still running";
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "stopped";
}

TEST(ProgramSignals, EachProgramEndsWithStatusZeroWithItsConnectDialogUp)
{
    WindowFinder windows;
    if (!windows.Open())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const Case cases[] = {
        {"QvdMonitor, SIGTERM", PDU_QVD_MONITOR, nullptr, "Connect to QVDF", SIGTERM},
        {"TpzMonitor, SIGHUP", PDU_TPZ_MONITOR, "SERVICE", "Connect to TPZ", SIGHUP},
        {"TpzConfig, SIGINT", PDU_TPZ_CONFIG, nullptr, "Connect to KTPZ", SIGINT},
        {"QVDF-Config, SIGTERM", PDU_QVDF_CONFIG, nullptr, "Connect...", SIGTERM},
    };
    const std::string home =
        (std::filesystem::temp_directory_path() / ("program_signals_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = Spawn(c, home);
        ASSERT_GT(pid, 0);
        const auto end = Clock::now() + kStartCap;
        bool up = false;
        while (!up && Clock::now() < end) {
            up = windows.Shows(pid, c.dialog);
            if (!up)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(up) << "\"" << c.dialog << "\" did not come up in " << kStartCap.count() << " s";
        kill(pid, c.signal);
        const int status = WaitForEnd(pid);
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "waited " << kEndCap.count() << " s for the end after the signal: " << Describe(status);
    }
    std::filesystem::remove_all(home);
}

} // namespace
