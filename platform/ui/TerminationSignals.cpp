#include "TerminationSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <wx/event.h>

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};
// The byte that tells the watcher thread to end; no signal has number 0.
constexpr char kQuitByte = 0;

// Written by the handler, read by the watcher. Plain ints: the handler may
// touch nothing but these.
volatile sig_atomic_t g_writeFd = -1;

extern "C" void OnSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    // Non-blocking: a full pipe already holds a request to end.
    if (g_writeFd >= 0)
        (void)!::write(g_writeFd, &byte, 1);
    errno = saved;
}

[[noreturn]] void EndProcess(int status)
{
    // std::_Exit, not std::exit: the GUI thread may be deep inside a modal
    // dialog whose stack objects static destruction must not pull away, the
    // toolkit's windows are still up, and the flow the signal interrupted
    // must not go on. The exit path has stopped the worker and closed the
    // port; only the buffered output is left to save.
    std::cout.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

class Watcher : public wxEvtHandler {
public:
    bool Start(std::function<void()> exitPath)
    {
        exitPath_ = std::move(exitPath);
        if (thread_.joinable())
            return true;
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            std::fprintf(stderr, "Termination signals not handled: pipe: %s\n", std::strerror(errno));
            return false;
        }
        readFd_ = fds[0];
        writeFd_ = fds[1];
        ::fcntl(writeFd_, F_SETFL, ::fcntl(writeFd_, F_GETFL) | O_NONBLOCK);
        Bind(wxEVT_THREAD, &Watcher::OnRequest, this);
        thread_ = std::thread([this] { Read(); });
        g_writeFd = writeFd_;
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted calls of the other threads (the port's reads and
        // waits) carry on; they all handle EINTR as well.
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i) {
            if (::sigaction(kSignals[i], &action, &previous_[i]) != 0) {
                std::fprintf(stderr, "Termination signals not handled: sigaction(%d): %s\n", kSignals[i],
                             std::strerror(errno));
                Stop();
                return false;
            }
            installed_[i] = true;
        }
        return true;
    }

    void Stop()
    {
        for (size_t i = 0; i < kSignals.size(); ++i)
            if (installed_[i])
                ::sigaction(kSignals[i], &previous_[i], nullptr);
        installed_.fill(false);
        g_writeFd = -1;
        if (thread_.joinable()) {
            while (::write(writeFd_, &kQuitByte, 1) < 0 && errno == EINTR) {}
            thread_.join();
        }
        Unbind(wxEVT_THREAD, &Watcher::OnRequest, this);
        DeletePendingEvents();
        for (int* fd : {&readFd_, &writeFd_})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        exitPath_ = nullptr;
    }

    bool Running() const { return thread_.joinable(); }

    ~Watcher() override { Stop(); }

private:
    void Read()
    {
        for (;;) {
            char byte = kQuitByte;
            const ssize_t got = ::read(readFd_, &byte, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || byte == kQuitByte)
                return;
            // Queued for the GUI thread; the next event loop that runs there
            // takes it.
            auto* request = new wxThreadEvent(wxEVT_THREAD);
            request->SetInt(byte);
            wxQueueEvent(this, request);
        }
    }

    void OnRequest(wxThreadEvent&)
    {
        if (ending_)
            return;
        ending_ = true;
        int status = 0;
        try {
            if (exitPath_)
                exitPath_();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "The program could not end cleanly: %s\n", error.what());
            status = 1;
        } catch (...) {
            std::fprintf(stderr, "The program could not end cleanly.\n");
            status = 1;
        }
        EndProcess(status);
    }

    std::function<void()> exitPath_;
    std::thread thread_;
    int readFd_ = -1;
    int writeFd_ = -1;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
    bool ending_ = false;
};

Watcher& TheWatcher()
{
    static Watcher watcher;
    return watcher;
}

} // namespace

bool TerminationSignals::Install(std::function<void()> exitPath) { return TheWatcher().Start(std::move(exitPath)); }

void TerminationSignals::Uninstall() { TheWatcher().Stop(); }

bool TerminationSignals::Installed() { return TheWatcher().Running(); }
