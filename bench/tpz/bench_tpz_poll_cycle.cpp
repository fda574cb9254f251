// One polling cycle of TpzMonitor's worker (clock, readings, energy, CPLD
// inputs, event-log info) against the simulated KTPZ unit pacing its line at
// 115200 baud, beside the time the cycle's bytes need on the wire. The
// target: host time at most 5 % over the wire time. A cycle is measured from
// one CPLD input word handed over to the next. The pseudo-terminal's own
// delivery delay per exchange is measured beside it, so the figure net of
// the test rig's transport can be read off too; the unpaced run shows what
// the host itself spends per exchange.
#include "CPolledIPC.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "LineSpeedReport.h"
#include "SimKtpz.h"
#include "TpzPoller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kComPort = 29;
constexpr double kWireBytesPerSecond = 115200.0 / 10.0; // 8N1
constexpr double kExchangesPerCycle = 5;

using Clock = std::chrono::steady_clock;

// Notes the time and the wire byte count at each cycle's end.
class CycleSink : public PollerSink {
public:
    explicit CycleSink(const SimKtpz& sim) : sim_(sim) {}

    void OnEvent(std::unique_ptr<TpzUser::Event>) override {}
    void OnEventsLoaded() override {}
    void OnClock(std::unique_ptr<std::string>) override {}
    void OnReadings(std::unique_ptr<TpzReadings>) override {}
    void OnEnergy(std::unique_ptr<float>) override {}
    void OnCpldInputs(uint16_t) override
    {
        const auto now = Clock::now();
        const uint64_t bytes = sim_.BytesReceived() + sim_.BytesSent();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++cycles_;
            at_ = now;
            bytes_ = bytes;
        }
        changed_.notify_all();
    }

    // Waits for the next cycle end after cycle number `after`.
    bool Next(uint64_t after, uint64_t& cycles, Clock::time_point& at, uint64_t& bytes)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [&] { return cycles_ > after; }))
            return false;
        cycles = cycles_;
        at = at_;
        bytes = bytes_;
        return true;
    }

private:
    const SimKtpz& sim_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t cycles_ = 0;
    Clock::time_point at_{};
    uint64_t bytes_ = 0;
};

void PollCycle(benchmark::State& state, bool lineSpeed)
{
    SimKtpz sim;
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    sim.SetLineSpeed(lineSpeed);
    GzpLink link;
    if (!link.Open(kComPort, 115200)) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    CPolledIPC ipc;
    CycleSink sink(sim);
    TpzPoller poller(link, ipc, sink);
    PolledWorker worker(ipc);
    worker.Start([&poller] { poller.Run(); });
    worker.Release();

    uint64_t cycle = 0, bytes = 0;
    Clock::time_point at;
    if (!sink.Next(0, cycle, at, bytes)) {
        state.SkipWithError("the worker did not poll");
        return;
    }
    double hostSeconds = 0, wireSeconds = 0;
    uint64_t cycles = 0;
    for (auto _ : state) {
        uint64_t nextCycle = 0, nextBytes = 0;
        Clock::time_point nextAt;
        if (!sink.Next(cycle, nextCycle, nextAt, nextBytes)) {
            state.SkipWithError("the worker stopped polling");
            return;
        }
        hostSeconds += std::chrono::duration<double>(nextAt - at).count();
        wireSeconds += double(nextBytes - bytes) / kWireBytesPerSecond;
        cycles += nextCycle - cycle;
        cycle = nextCycle;
        at = nextAt;
        bytes = nextBytes;
    }
    worker.Stop();

    ReportLineSpeed(state, lineSpeed, hostSeconds, wireSeconds, double(cycles), kExchangesPerCycle);
}

void BM_PollCycleAtLineSpeed(benchmark::State& state) { PollCycle(state, true); }
void BM_PollCycleUnpaced(benchmark::State& state) { PollCycle(state, false); }

BENCHMARK(BM_PollCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_PollCycleUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

} // namespace
