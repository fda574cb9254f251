#pragma once

#include "ThreadCpu.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <pthread.h>
#include <string>
#include <sys/types.h>

class SimUnit;

// What a monitor window costs the host while its worker polls the simulated
// unit: the CPU of the whole monitor (every thread of this process but the
// unit's own), of the GUI thread, of the polling worker and of the port's
// receiver thread, each as a share of one core over the wall time measured;
// the requests the unit answered; the worker's messages, the repaints and
// the idle passes the GUI thread went through; and how often each thread
// gave up the CPU (a wake-up each time).
//
// Made on the GUI thread once the unit runs and before the window is built.
// The monitor's own threads carry the name of the thread that made them:
// the one there once the window is initialised is the worker, the one that
// comes with the opened port its receiver. The unit's thread is told apart
// on its first request. They are renamed ("poll-worker", "port-reader",
// "sim-unit") so a profile of the run shows them.
class PollingCost {
public:
    // The time measured, in ms: PDU_BENCH_POLL_MS, else 5000 (a profiler
    // run takes a shorter one).
    static int MeasureMs();
    // Starts the toolkit styled as the programs start it; false without a
    // display.
    static bool StartToolkit();
    // Runs the toolkit's event loop for ms as a program's main loop runs:
    // one loop, woken only by what the window gets.
    static void RunLoopFor(int ms);

    explicit PollingCost(SimUnit& unit);
    ~PollingCost();
    PollingCost(const PollingCost&) = delete;
    PollingCost& operator=(const PollingCost&) = delete;

    // Called once the window is initialised, before its start-up message
    // runs: lets the start-up run until polling() (the worker released and
    // its first readings shown) or over() (the window ended, a prompt
    // went wrong), lets the polling settle, then runs the event loop for
    // MeasureMs() and sets the state's counters; each thread's part goes to
    // standard error under the title what. Skips the benchmark when the
    // window never polls.
    void Run(benchmark::State& state, const std::function<bool()>& polling, const std::function<bool()>& over,
             const std::string& what);

private:
    class EventCount;
    struct Sample {
        double wallMs = 0;
        double processMs = 0;
        double guiMs = 0;
        double unitMs = 0;
        uint64_t requests = 0;
        uint64_t calls = 0;
        uint64_t paints = 0;
        uint64_t idlePasses = 0;
        std::map<pid_t, ThreadCpu::Thread> threads;
    };
    // A thread made by the GUI thread since this was made, not other.
    pid_t NewThread(pid_t other) const;
    // Finds and names the worker; false when there is none.
    bool FindWorker();
    // Finds and names the port's receiver and the unit's thread; false when
    // the unit has not been asked anything.
    bool FindThreads();
    void Measure(benchmark::State& state, const std::string& what);
    Sample Take() const;
    void Report(benchmark::State& state, const std::string& what, const Sample& from, const Sample& to) const;

    SimUnit& unit_;
    pid_t guiTid_;
    std::map<pid_t, ThreadCpu::Thread> before_; // the threads before the window
    std::string guiName_;                       // and the name they inherit
    pid_t workerTid_ = 0;
    pid_t readerTid_ = 0;
    // Set on the unit's thread at its first request.
    std::atomic<bool> unitKnown_{false};
    pthread_t unitThread_{};
    pid_t unitTid_ = 0;
    std::atomic<uint64_t> requests_{0};
    EventCount* events_;
};
