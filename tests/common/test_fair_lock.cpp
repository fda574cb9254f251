#include "FairLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A hog that holds the lock for a moment and takes it again at once, as a
// polling worker does between exchanges. Returns how many times the hog
// got the lock after the waiter had asked for it: counted from the moment
// the lock shows a thread queued, not from a time, so a waiter that the
// scheduler holds back before it asks counts nothing extra.
int HogTurnsWhileWaiting(FairLock& lock)
{
    std::atomic<bool> stop{false};
    std::atomic<int> hogTurns{0};
    std::atomic<bool> hogRunning{false};
    std::thread hog([&] {
        while (!stop) {
            std::lock_guard<FairLock> guard(lock);
            hogRunning = true;
            ++hogTurns;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (!hogRunning)
        std::this_thread::yield();
    // Reads the hog's count once a thread waits behind the holder. The one
    // queued is the waiter, or the hog while the waiter holds the lock and
    // the count cannot move; either way no turn started before the waiter
    // asked is counted after it.
    std::atomic<bool> acquired{false}, looked{false};
    int before = -1;
    std::thread observer([&] {
        while (!acquired) {
            if (lock.Waiting() > 0) {
                before = hogTurns;
                break;
            }
            std::this_thread::yield();
        }
        looked = true;
    });
    int turns = 0;
    {
        std::lock_guard<FairLock> guard(lock);
        acquired = true;
        // Held until the observer has looked: the hog cannot count meanwhile.
        while (!looked)
            std::this_thread::yield();
        if (before >= 0)
            turns = hogTurns - before;
    }
    observer.join();
    stop = true;
    hog.join();
    return turns;
}

} // namespace

TEST(FairLock, WaiterGetsTheLockAfterTheRunningHoldAtMost)
{
    // A std::mutex here lets the hog win many times in a row on Linux.
    FairLock lock;
    for (int round = 0; round < 20; ++round)
        EXPECT_LE(HogTurnsWhileWaiting(lock), 1) << "round " << round;
}

TEST(FairLock, ExcludesAndServesEveryThread)
{
    FairLock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                std::lock_guard<FairLock> guard(lock);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 8000);
}
