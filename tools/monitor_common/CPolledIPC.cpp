/*
 * Carries one command at a time between threads under one mutex and condition variable: Send fills
 * the slot, raises the request flag and sleeps until Reply raises the reply flag, while Wait and
 * Poll lower the request flag as they take the command.
 */
#include "CPolledIPC.h"

namespace monitor_common {

int CPolledIPC::Send(int command, int parameter)
{
    std::unique_lock<std::mutex> lock(mutex_);
    command_ = command;
    parameter_ = parameter;
    // Cleared before the request is raised, so a reply left from an earlier command cannot end
    // this wait early.
    replySignalled_ = false;
    requestSignalled_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return replySignalled_; });
    replySignalled_ = false;
    return reply_;
}

void CPolledIPC::Wait(int& command, int& parameter)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return requestSignalled_; });
    requestSignalled_ = false;
    command = command_;
    parameter = parameter_;
}

bool CPolledIPC::Poll(int& command, int& parameter)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!requestSignalled_)
        return false;
    requestSignalled_ = false;
    command = command_;
    parameter = parameter_;
    return true;
}

void CPolledIPC::Reply(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = value;
    replySignalled_ = true;
    changed_.notify_all();
}

} // namespace monitor_common
