#pragma once

#include <functional>
#include <thread>

class CPolledIPC;

// Owns a polling worker thread that takes its commands from a CPolledIPC
// mailbox. The body must wait for the start command, honour the stop
// command at its stop points and return only after a stop. Stop() sends the
// stop command and joins, whatever state the worker is in: still waiting for
// its start, polling, or never released because no unit was attached. Call
// it before the link the worker uses is closed; the destructor calls it too.
//
// Release() and Stop() are called from one thread, the window's.
// If the body ends by an exception the thread keeps answering the mailbox
// until the stop, so Release() and Stop() always return.
class PolledWorker {
public:
    PolledWorker(CPolledIPC& ipc, std::function<void()> body);
    ~PolledWorker();
    PolledWorker(const PolledWorker&) = delete;
    PolledWorker& operator=(const PolledWorker&) = delete;

    // Sends the start command; the worker's reply (CPolledIPC::kAccepted, or
    // kNotAccepted when it is already polling or has stopped).
    int Release();
    bool Released() const { return released_; }
    // Sends the stop command and waits for the thread's end. Idempotent.
    void Stop();
    bool Running() const { return thread_.joinable(); }

private:
    void Run(const std::function<void()>& body);

    CPolledIPC& ipc_;
    std::thread thread_;
    bool released_ = false;
};
