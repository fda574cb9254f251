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
// got the lock while the other thread was waiting for it.
template <typename Lock>
int HogTurnsWhileWaiting(Lock& lock)
{
    std::atomic<bool> stop{false};
    std::atomic<int> hogTurns{0};
    std::atomic<bool> hogRunning{false};
    std::thread hog([&] {
        while (!stop) {
            std::lock_guard<Lock> guard(lock);
            hogRunning = true;
            ++hogTurns;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (!hogRunning)
        std::this_thread::yield();
    // The waiter asks while the hog holds the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int before = hogTurns;
    int turns = 0;
    {
        std::lock_guard<Lock> guard(lock);
        turns = hogTurns - before;
    }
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
