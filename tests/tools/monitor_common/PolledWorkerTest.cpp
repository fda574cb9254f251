#include "PolledWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace monitor_common;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A worker body in the shape both monitors use: wait for the start, then
// work with a stop check at each step. Its last act marks that it ended, so
// a test reads from it whether the thread was joined; the mark is a plain
// flag, so a read that no join orders after it is a data race that
// ThreadSanitizer reports.
struct CountingBody {
    CPolledIPC& ipc;
    std::atomic<bool> started{false};
    std::atomic<int> steps{0};
    bool ended = false;
    void operator()()
    {
        if (PolledWorker::WaitForStart(ipc)) {
            started = true;
            while (!PolledWorker::IsStopRequested(ipc)) {
                ++steps;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ended = true;
    }
};

TEST(PolledWorker, StopJoinsAWorkerThatWasNeverReleased)
{
    CPolledIPC ipc;
    CountingBody body{ipc};
    PolledWorker worker(ipc);
    ASSERT_TRUE(worker.Start([&] { body(); }));
    EXPECT_FALSE(worker.Start([] {}));
    worker.Stop();
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_TRUE(body.ended);
    EXPECT_FALSE(body.started);
    EXPECT_FALSE(worker.Release());
    worker.Stop(); // nothing left to stop
}

TEST(PolledWorker, ReleaseStartsTheWorkOnceAndStopEndsIt)
{
    CPolledIPC ipc;
    CountingBody body{ipc};
    PolledWorker worker(ipc);
    worker.Start([&] { body(); });
    // Commands other than start are refused while the worker waits.
    EXPECT_EQ(ipc.Send(7, 0), CPolledIPC::kNotAccepted);
    ASSERT_TRUE(worker.Release());
    EXPECT_TRUE(worker.IsReleased());
    while (body.steps < 3)
        std::this_thread::yield();
    // A second start is answered "not accepted" by the working thread.
    EXPECT_FALSE(worker.Release());
    worker.Stop();
    EXPECT_FALSE(worker.IsStarted());
}

TEST(PolledWorker, DestructionStopsTheThread)
{
    CPolledIPC ipc;
    CountingBody body{ipc};
    {
        PolledWorker worker(ipc);
        worker.Start([&] { body(); });
        ASSERT_TRUE(worker.Release());
        while (body.steps < 1)
            std::this_thread::yield();
    }
    // Only a join lets the body's end be seen the moment the worker is gone.
    EXPECT_TRUE(body.ended);
}

// A body that throws, before its start or while working, leaves a thread
// that refuses every command but the stop and ends on the stop, instead of
// taking the program down or leaving Release and Stop waiting.
TEST(PolledWorker, BodyThatThrowsStillAnswersUntilTheStop)
{
    for (bool afterStart : {false, true}) {
        SCOPED_TRACE(afterStart ? "thrown while working" : "thrown before the start");
        CPolledIPC ipc;
        PolledWorker worker(ipc);
        ASSERT_TRUE(worker.Start([&ipc, afterStart] {
            if (afterStart && !PolledWorker::WaitForStart(ipc))
                return;
            throw std::runtime_error("unit lost");
        }));
        if (afterStart) {
            ASSERT_TRUE(worker.Release());
        }
        EXPECT_FALSE(worker.Release());
        EXPECT_EQ(ipc.Send(7, 0), CPolledIPC::kNotAccepted);
        EXPECT_TRUE(worker.IsStarted());
        worker.Stop();
        EXPECT_FALSE(worker.IsStarted());
    }
}

// The polling is over once the body threw: the reason goes to the window
// (the report) and to standard error, in the same words.
TEST(PolledWorker, BodyThatThrowsIsToldWithItsReason)
{
    const struct {
        const char* name;
        std::function<void()> fail;
        const char* text;
    } cases[] = {
        {"a standard exception", [] { throw std::runtime_error("the unit's reply was not understood"); },
         "The polling of the unit stopped: the unit's reply was not understood"},
        {"anything else", [] { throw 42; }, "The polling of the unit stopped: an unexpected error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPolledIPC ipc;
        std::mutex lock;
        std::vector<std::string> reports;
        testing::internal::CaptureStderr();
        {
            PolledWorker worker(ipc);
            ASSERT_TRUE(worker.Start(
                [&ipc, &c] {
                    if (PolledWorker::WaitForStart(ipc))
                        c.fail();
                },
                [&](const std::string& text) {
                    std::lock_guard<std::mutex> hold(lock);
                    reports.push_back(text);
                }));
            ASSERT_TRUE(worker.Release());
            worker.Stop();
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reports, std::vector<std::string>{c.text});
        EXPECT_EQ(errors, std::string(c.text) + "\n");
    }
}

// A body that ends by its stop tells nothing.
TEST(PolledWorker, BodyThatEndsByItsStopReportsNothing)
{
    CPolledIPC ipc;
    CountingBody body{ipc};
    bool reported = false;
    testing::internal::CaptureStderr();
    {
        PolledWorker worker(ipc);
        worker.Start([&] { body(); }, [&](const std::string&) { reported = true; });
        ASSERT_TRUE(worker.Release());
        worker.Stop();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(reported);
}

TEST(PolledWorker, PauseEndsEarlyOnAStop)
{
    CPolledIPC ipc;
    std::atomic<bool> stopped{false};
    std::atomic<double> pausedMs{0};
    std::thread t([&] {
        const auto start = Clock::now();
        stopped = PolledWorker::Pause(ipc, 60000);
        pausedMs = MsSince(start);
    });
    // Only the pause takes commands on that thread: once it has refused one
    // it is under way, and the stop reaches it in the middle of the minute.
    EXPECT_EQ(ipc.Send(7, 0), CPolledIPC::kNotAccepted);
    EXPECT_EQ(ipc.Send(CPolledIPC::kStopWorker, 0), CPolledIPC::kAccepted);
    t.join();
    EXPECT_TRUE(stopped);
    // A pause that did not look at the mailbox would last the minute.
    EXPECT_LT(pausedMs, 10000.0);

    // Without a stop the pause lasts its time.
    const auto start = Clock::now();
    EXPECT_FALSE(PolledWorker::Pause(ipc, 50));
    EXPECT_GE(MsSince(start), 50.0);
}

} // namespace
