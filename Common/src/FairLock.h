#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A ticket lock: threads get the lock in the order they asked for it. A
// std::mutex lets a thread that unlocks and at once locks again win over a
// thread that has been waiting, so a polling worker could keep the GUI
// thread's command out for many exchanges; with tickets a waiter gets its
// turn after at most the exchange that is running.
class FairLock {
public:
    FairLock() = default;
    FairLock(const FairLock&) = delete;
    FairLock& operator=(const FairLock&) = delete;

    void lock()
    {
        std::unique_lock<std::mutex> guard(mutex_);
        const uint64_t ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }
    void unlock()
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }
    void Lock() { lock(); }
    void Unlock() { unlock(); }

    // How many threads have asked and wait behind the one that holds the
    // lock: for a test to know that a thread is queued. Stale once read.
    uint64_t Waiting()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return next_ - serving_ > 1 ? next_ - serving_ - 1 : 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    uint64_t next_ = 0;
    uint64_t serving_ = 0;
};
