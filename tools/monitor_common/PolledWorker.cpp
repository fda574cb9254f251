/*
 * Implements both sides of the mailbox protocol that drives a polling thread. Start launches a
 * thread that runs the body. If the body throws, the thread reports why and then keeps answering
 * commands until a stop. Release and Stop send through the same mailbox that the static helpers
 * read on the worker. Each command taken is answered once, with kAccepted or kNotAccepted, so the
 * sending side always gets its reply.
 */
#include "PolledWorker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace monitor_common {

namespace {

// How long Pause sleeps between two looks at the mailbox: a stop is seen
// within this time.
constexpr int kPauseSliceMs = 10;

} // namespace

bool PolledWorker::Start(std::function<void()> body, StopReport report)
{
    // A thread that is still joinable, running or finished but not yet joined, blocks a second
    // Start; only Stop's join clears it.
    if (thread_.joinable())
        return false;
    // Body and report are moved into the lambda, so the thread owns them; Run reads them by
    // reference from there.
    thread_ = std::thread([this, body = std::move(body), report = std::move(report)] { Run(body, report); });
    return true;
}

std::string PolledWorker::StoppedText(const std::string& reason)
{
    return "The polling of the unit stopped: " + reason;
}

void PolledWorker::Run(const std::function<void()>& body, const StopReport& report)
{
    std::string reason;
    try {
        body();
        // A normal return means the body has already taken its stop command, so nothing is left to
        // answer.
        return;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "an unexpected error";
    }
    // The readings on screen no longer change: the user must know why.
    const std::string text = StoppedText(reason);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (report) {
        try {
            report(text);
        } catch (...) {
            // The line on standard error stands; the mailbox must still answer.
        }
    }
    // The window still sends its stop and waits for it.
    for (;;) {
        int command = 0, parameter = 0;
        ipc_.Wait(command, parameter);
        if (command == CPolledIPC::kStopWorker) {
            ipc_.Reply(CPolledIPC::kAccepted);
            return;
        }
        // A release arriving after the body failed is refused here, so Release returns false; only
        // a stop ends the thread.
        ipc_.Reply(CPolledIPC::kNotAccepted);
    }
}

bool PolledWorker::Release()
{
    if (!thread_.joinable())
        return false;
    if (ipc_.Send(CPolledIPC::kReleaseWorker, 0) != CPolledIPC::kAccepted)
        return false;
    // Set only on an accepted release and never cleared, not even by Stop.
    released_ = true;
    return true;
}

void PolledWorker::Stop()
{
    if (!thread_.joinable())
        return;
    // The reply is not needed: join waits until the thread has returned after taking the stop.
    ipc_.Send(CPolledIPC::kStopWorker, 0);
    thread_.join();
}

bool PolledWorker::WaitForStart(CPolledIPC& ipc)
{
    for (;;) {
        int command = 0, parameter = 0;
        ipc.Wait(command, parameter);
        if (command == CPolledIPC::kStopWorker) {
            ipc.Reply(CPolledIPC::kAccepted);
            return false;
        }
        if (command == CPolledIPC::kReleaseWorker) {
            ipc.Reply(CPolledIPC::kAccepted);
            return true;
        }
        ipc.Reply(CPolledIPC::kNotAccepted);
    }
}

bool PolledWorker::IsStopRequested(CPolledIPC& ipc)
{
    int command = 0, parameter = 0;
    // Poll takes a command only when one is pending; with none pending, nothing is answered.
    if (!ipc.Poll(command, parameter))
        return false;
    if (command == CPolledIPC::kStopWorker) {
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
        // Example: with 25 ms left the thread sleeps 10, 10 and then 5 ms, looking for a stop
        // before each sleep and once more before returning false.
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(kPauseSliceMs)));
    }
}

} // namespace monitor_common
