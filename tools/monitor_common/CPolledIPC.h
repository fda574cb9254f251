#pragma once

#include <condition_variable>
#include <mutex>

namespace monitor_common {

// The worker's mailbox: the single-slot, in-process command mailbox between
// a monitor window (the GUI thread) and its polling worker. The window sends
// one command and waits for the worker's answer: kReleaseWorker lets a
// worker waiting since its start poll the unit, kStopWorker ends its polling
// at its next stop point. The worker takes commands either by waiting for
// one or by testing for one at its stop points. Each command is taken
// exactly once and answered exactly once. Both events behave as auto-reset
// events. The command numbers are those the monitors have always used.
class CPolledIPC {
public:
    enum Command : int { kReleaseWorker = 0, kStopWorker = 3 };
    enum ReplyCode : int { kAccepted = 0, kNotAccepted = 1 };

    CPolledIPC() = default;
    virtual ~CPolledIPC() = default;
    CPolledIPC(const CPolledIPC&) = delete;
    CPolledIPC& operator=(const CPolledIPC&) = delete;

    // GUI thread: puts the command in the slot and waits for the answer.
    int Send(int command, int parameter = 0);

    // Worker: waits for a command without time limit.
    void Wait(int& command, int& parameter);
    // Worker: takes a pending command without waiting; false when none.
    bool Poll(int& command, int& parameter);
    // Worker: answers the command it took.
    void Reply(int value);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool requestSignalled_ = false;
    bool replySignalled_ = false;
    int command_ = 0;
    int parameter_ = 0;
    int reply_ = 0;
};

} // namespace monitor_common
