// One polling cycle of TpzMonitor's worker (clock, readings, energy, CPLD
// inputs, event-log info) against the simulated KTPZ unit pacing its line at
// 115200 baud, beside the time the cycle's bytes need on the wire. The
// target: host time at most 5 % over the wire time. A cycle is measured from
// one cycle record handed over to the next. The pseudo-terminal's own
// delivery delay per exchange is measured beside it, so the figure net of
// the test rig's transport can be read off too, and so is the simulated
// unit's own lag behind the line; the unpaced run shows what the host itself
// spends per exchange. The noisy run loses one request in 500 at random, as
// a poor cable does: each lost reply costs its reply wait and the check of
// who answers next, and the cycle rate must stay at 75 % of the clean one's
// at least. The run on a line that flips a bit in one reply in 50 gives a
// window command (Reset Alarms) every tenth cycle, as the window does, and
// counts those the unit carried out: each must be.
#include "CPolledIPC.h"
#include "CableSwitch.h"
#include "CommandTries.h"
#include "GzpLink.h"
#include "LinePace.h"
#include "LineSpeedReport.h"
#include "NoisyLine.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzPoller.h"
#include "TpzUnitConfig.h"
#include "UnitCommands.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

using namespace monitor_common;
using namespace tpz_monitor;

namespace {

constexpr int kComPort = 29;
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
    CycleSink(const SimUnit& sim, CycleHandoff& cycles, EventHandoff& events)
        : sim_(sim), cycles_(cycles), events_(events)
    {
    }

    void OnEvents() override { events_.Take(); }
    void OnEventsLoaded() override {}
    void OnLinkStatus(const LinkStatus&) override {}
    // Takes each record as it is told, as a window that keeps up would.
    void OnCycle() override
    {
        cycles_.Take();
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
    const SimUnit& sim_;
    CycleHandoff& cycles_;
    EventHandoff& events_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Mark mark_;
};

void PollCycle(benchmark::State& state, bool lineSpeed, NoisyLine noise = {})
{
    SimKtpz unit;
    // The noisy runs' unit is behind a cable that spoils the exchanges.
    CableSwitch cable(unit);
    SimUnit& sim = noise.Noisy() ? static_cast<SimUnit&>(cable) : unit;
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    sim.SetLineSpeed(lineSpeed);
    TpzUnitConfig record;
    record.UnitName = "BENCH";
    record.SerialNo = "KT-0001";
    unit.SetConfig(record);
    GzpLink link;
    if (!link.Open(kComPort, 115200)) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    CPolledIPC ipc;
    CycleHandoff cycles;
    EventHandoff events;
    CycleSink sink(sim, cycles, events);
    // The unit as the start-up read it, which the check after a lost reply
    // finds again.
    program_common::TargetInfo target;
    target.schema = 5;
    target.firmwareVersion = "KTPZ V05.001 B35";
    ShownConfig config;
    config.record = record;
    config.read = true;
    const monitor_common::UnitIdentity shownUnit = monitor_common::ShownIdentity(target);
    TpzPoller poller(link, ipc, shownUnit, config, cycles, events, sink);
    PolledWorker worker(ipc);
    worker.Start([&poller] { poller.Run(); });
    worker.Release();

    Mark first;
    if (!sink.Next(0, first)) {
        state.SkipWithError("the worker did not poll");
        return;
    }
    Mark last = first;
    noise.Start(cable);
    int commands = 0, confirmed = 0;
    for (auto _ : state) {
        if (!sink.Next(last.cycles, last)) {
            state.SkipWithError("the worker stopped polling");
            return;
        }
        if (noise.CommandAfter(last.cycles)) {
            ++commands;
            std::optional<CommandPass> pass;
            if (link.Gate().AwaitPass(pass, kCheckWait) == LinkFailure::None && ResetUnitAlarms(link, *pass))
                ++confirmed;
        }
    }
    worker.Stop();

    const double hostSeconds = std::chrono::duration<double>(last.at - first.at).count();
    const double wireSeconds = double(last.bytes - first.bytes) / LinePace::kBytesPerSecond;
    const double unitLagSeconds = std::chrono::duration<double>(last.unitLag - first.unitLag).count();
    ReportLineSpeed(state, lineSpeed, hostSeconds, wireSeconds, unitLagSeconds, double(last.cycles - first.cycles),
                    kExchangesPerCycle);
    noise.Report(state, cable, commands, unit.AlarmClearCount(), confirmed);
}

void BM_PollCycleAtLineSpeed(benchmark::State& state) { PollCycle(state, true); }
void BM_PollCycleUnpaced(benchmark::State& state) { PollCycle(state, false); }
void BM_PollCycleOnANoisyLine(benchmark::State& state) { PollCycle(state, true, NoisyLine{500, 0, 0}); }
void BM_PollCycleOnALineFlippingBits(benchmark::State& state) { PollCycle(state, true, NoisyLine{0, 50, 10}); }

BENCHMARK(BM_PollCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_PollCycleUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);
// About ten lost replies.
BENCHMARK(BM_PollCycleOnANoisyLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(700);
// About seventy flipped replies, and seventy commands.
BENCHMARK(BM_PollCycleOnALineFlippingBits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(700);

} // namespace
