// One polling cycle of TpzMonitor's worker (clock, readings, energy, CPLD
// inputs, event-log info) against the simulated KTPZ unit pacing its line at
// 115200 baud, beside the time the cycle's bytes need on the wire. The
// target: host time at most 5 % over the wire time. A cycle is measured from
// one cycle record handed over to the next. The pseudo-terminal's own
// delivery delay per exchange is measured beside it, so the figure net of
// the test rig's transport can be read off too, and so is the simulated
// unit's own lag behind the line; the unpaced run shows what the host itself
// spends per exchange.
#include "CPolledIPC.h"
#include "GzpLink.h"
#include "LineSpeedReport.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzPoller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace monitor_common;
using namespace tpz_monitor;

namespace {

constexpr int kComPort = 29;
constexpr double kWireBytesPerSecond = 115200.0 / 10.0; // 8N1
constexpr double kExchangesPerCycle = 5;

using Clock = std::chrono::steady_clock;

// Where the line stood at a cycle's end.
struct Mark {
    uint64_t cycles = 0;
    Clock::time_point at{};
    uint64_t bytes = 0; // on the wire so far
    std::chrono::nanoseconds unitLag{0};
};

// Notes the time, the wire byte count and the unit's lag at each cycle's end.
class CycleSink : public PollerSink {
public:
    explicit CycleSink(const SimKtpz& sim) : sim_(sim) {}

    void OnEvent(std::unique_ptr<TpzUser::Event>) override {}
    void OnEventsLoaded() override {}
    void OnLinkStatus(const LinkStatus&) override {}
    void OnCycle(CycleRecord) override
    {
        const auto now = Clock::now();
        const uint64_t bytes = sim_.BytesReceived() + sim_.BytesSent();
        const auto unitLag = sim_.PacingLag();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            mark_ = Mark{mark_.cycles + 1, now, bytes, unitLag};
        }
        changed_.notify_all();
    }

    // Waits for the next cycle end after cycle number `after`.
    bool Next(uint64_t after, Mark& mark)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(5), [&] { return mark_.cycles > after; }))
            return false;
        mark = mark_;
        return true;
    }

private:
    const SimKtpz& sim_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Mark mark_;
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
    tpz_common::TargetInfo target;
    const ShownConfig config;
    TpzPoller poller(link, ipc, sink, target, config);
    PolledWorker worker(ipc);
    worker.Start([&poller] { poller.Run(); });
    worker.Release();

    Mark first;
    if (!sink.Next(0, first)) {
        state.SkipWithError("the worker did not poll");
        return;
    }
    Mark last = first;
    for (auto _ : state) {
        if (!sink.Next(last.cycles, last)) {
            state.SkipWithError("the worker stopped polling");
            return;
        }
    }
    worker.Stop();

    const double hostSeconds = std::chrono::duration<double>(last.at - first.at).count();
    const double wireSeconds = double(last.bytes - first.bytes) / kWireBytesPerSecond;
    const double unitLagSeconds = std::chrono::duration<double>(last.unitLag - first.unitLag).count();
    ReportLineSpeed(state, lineSpeed, hostSeconds, wireSeconds, unitLagSeconds, double(last.cycles - first.cycles),
                    kExchangesPerCycle);
}

void BM_PollCycleAtLineSpeed(benchmark::State& state) { PollCycle(state, true); }
void BM_PollCycleUnpaced(benchmark::State& state) { PollCycle(state, false); }

BENCHMARK(BM_PollCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_PollCycleUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

} // namespace
