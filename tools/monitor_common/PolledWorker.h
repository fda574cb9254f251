#pragma once

#include "CPolledIPC.h"

#include <functional>
#include <string>
#include <thread>

namespace monitor_common {

// Owns a monitor's polling thread and drives it through the mailbox, so the
// window's exit is one call in every state: waiting for the start command,
// polling, or never released. The thread body must end only after it took
// a stop command (through WaitForStart, IsStopRequested or Pause); Stop then
// joins it, and only after that may the window close its channel. If the
// body ends by an exception the polling is over: the thread writes why on
// standard error, tells the window through the report given to Start, and
// keeps answering the mailbox until the stop, so Release and Stop always
// return.
//
// The static helpers are the worker's side of the same protocol.
class PolledWorker {
public:
    explicit PolledWorker(CPolledIPC& ipc) : ipc_(ipc) {}
    // Stops and joins a thread that is still there.
    ~PolledWorker() { Stop(); }
    PolledWorker(const PolledWorker&) = delete;
    PolledWorker& operator=(const PolledWorker&) = delete;

    // Called on the worker thread with StoppedText when the body threw; it
    // only posts to the window.
    using StopReport = std::function<void(const std::string& text)>;

    // Starts the thread, which runs body; false when one was started before.
    bool Start(std::function<void()> body, StopReport report = {});
    // Sends the start command; true when the worker accepted it.
    bool Release();
    bool IsReleased() const { return released_; }
    // Sends the stop command and joins the thread; does nothing when no
    // thread is left. Called on the thread that called Start.
    void Stop();
    bool IsStarted() const { return thread_.joinable(); }

    // Worker: waits for the start command, answering anything else with
    // kNotAccepted. False when a stop came first (answered kAccepted).
    static bool WaitForStart(CPolledIPC& ipc);
    // Worker: true when a stop command was pending (answered kAccepted);
    // any other pending command is answered kNotAccepted.
    static bool IsStopRequested(CPolledIPC& ipc);
    // Worker: waits ms milliseconds unless a stop arrives first; true when
    // it did. Used to back off between failed requests.
    static bool Pause(CPolledIPC& ipc, int ms);

    // What the user is told when the body ended by an exception, reason in
    // plain words: "The polling of the unit stopped: <reason>".
    static std::string StoppedText(const std::string& reason);

private:
    void Run(const std::function<void()>& body, const StopReport& report);

    CPolledIPC& ipc_;
    std::thread thread_;
    bool released_ = false;
};

} // namespace monitor_common
