/*
 * Runs the worker body on its own thread and talks to it only through the CPolledIPC mailbox:
 * Release sends the start, and Stop sends the stop and joins.
 */
#include "PolledWorker.h"

#include "CPolledIPC.h"

PolledWorker::PolledWorker(CPolledIPC& ipc, std::function<void()> body)
    : ipc_(ipc), thread_([this, body = std::move(body)] { Run(body); })
{
}

PolledWorker::~PolledWorker() { Stop(); }

void PolledWorker::Run(const std::function<void()>& body)
{
    try {
        body();
        return;
    } catch (...) {
        // Fall through: the window still sends its stop and waits for it.
    }
    // After a thrown body, every command but the stop gets kNotAccepted, so each Send from the
    // window still gets a reply.
    for (;;) {
        int command = 0, parameter = 0;
        ipc_.Wait(command, parameter);
        if (command == CPolledIPC::kStop) {
            ipc_.Reply(CPolledIPC::kAccepted);
            return;
        }
        ipc_.Reply(CPolledIPC::kNotAccepted);
    }
}

int PolledWorker::Release()
{
    if (!thread_.joinable())
        return CPolledIPC::kNotAccepted;
    const int reply = ipc_.Send(CPolledIPC::kStart);
    // Once any start was accepted, released_ stays true.
    released_ = released_ || reply == CPolledIPC::kAccepted;
    return reply;
}

void PolledWorker::Stop()
{
    if (!thread_.joinable())
        return;
    ipc_.Send(CPolledIPC::kStop);
    thread_.join();
}
