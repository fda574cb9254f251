#include "PolledWorker.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// How long Pause sleeps between two looks at the mailbox: a stop is seen
// within this time.
constexpr int kPauseSliceMs = 10;

} // namespace

bool PolledWorker::Start(std::function<void()> body)
{
    if (thread_.joinable())
        return false;
    thread_ = std::thread([this, body = std::move(body)] { Run(body); });
    return true;
}

void PolledWorker::Run(const std::function<void()>& body)
{
    try {
        body();
        return;
    } catch (...) {
        // Fall through: the window still sends its stop and waits for it.
    }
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

bool PolledWorker::Release()
{
    if (!thread_.joinable())
        return false;
    if (ipc_.Send(CPolledIPC::kStart, 0) != CPolledIPC::kAccepted)
        return false;
    released_ = true;
    return true;
}

void PolledWorker::Stop()
{
    if (!thread_.joinable())
        return;
    ipc_.Send(CPolledIPC::kStop, 0);
    thread_.join();
}

bool PolledWorker::WaitForStart(CPolledIPC& ipc)
{
    for (;;) {
        int command = 0, parameter = 0;
        ipc.Wait(command, parameter);
        if (command == CPolledIPC::kStop) {
            ipc.Reply(CPolledIPC::kAccepted);
            return false;
        }
        if (command == CPolledIPC::kStart) {
            ipc.Reply(CPolledIPC::kAccepted);
            return true;
        }
        ipc.Reply(CPolledIPC::kNotAccepted);
    }
}

bool PolledWorker::IsStopRequested(CPolledIPC& ipc)
{
    int command = 0, parameter = 0;
    if (!ipc.Poll(command, parameter))
        return false;
    if (command == CPolledIPC::kStop) {
        ipc.Reply(CPolledIPC::kAccepted);
        return true;
    }
    ipc.Reply(CPolledIPC::kNotAccepted);
    return false;
}

bool PolledWorker::Pause(CPolledIPC& ipc, int ms)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (IsStopRequested(ipc))
            return true;
        const auto now = Clock::now();
        if (now >= end)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(kPauseSliceMs)));
    }
}
