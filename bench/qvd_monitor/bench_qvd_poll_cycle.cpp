// One full polling cycle of the monitor's worker (118 CTs, the clock, two
// panels of 84 breakers and 16 subfeeds with their main readings and
// energy, three event-log checks) against the simulated unit pacing its
// line at 115200 baud, beside the time the cycle's bytes need on the wire.
// The target: host time at most 5 % over the wire time. The pseudo-terminal's
// own delivery delay per exchange and the simulated unit's own lag behind
// the line are measured beside it, and the unpaced cycle shows what the host
// spends per exchange. The noisy run loses one request in 500 at random, as
// a poor cable does: each lost reply costs its reply wait and the quick check
// of who answers next, and the cycle rate must stay at 75 % of the clean
// one's at least. The run on a line that flips a bit in one reply in 50
// gives a window command (Clear Alarms on panel A) after each cycle, as the
// window does, and counts those the unit carried out: each must be.
#include "CableSwitch.h"
#include "GzpLink.h"
#include "LinePace.h"
#include "LineSpeedReport.h"
#include "NoisyLine.h"
#include "PollerSink.h"
#include "QvdMonitorEngine.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "UnitCommands.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

using namespace qvd_monitor;
using namespace monitor_common;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComPort = 26;

// Marks the end of each cycle: the last panel's main readings were stored.
// The window shows that panel, so they are marked for it, and taken here.
class CycleSink : public PollerSink {
public:
    explicit CycleSink(const SimUnit& sim) : sim_(sim) {}
    void Watch(ShownPanel& shown)
    {
        shown.Show(1);
        shown_ = &shown;
    }
    void OnShownReadings() override
    {
        if (!shown_->Take().main)
            return;
        std::lock_guard<std::mutex> guard(lock_);
        ++cycles_;
        at_ = Clock::now();
        bytes_ = sim_.BytesReceived() + sim_.BytesSent();
        unitLag_ = sim_.PacingLag();
        changed_.notify_all();
    }
    void OnClock() override {}
    void OnEventLog(int) override {}
    void OnLinkStatus(const LinkStatus&) override {}

    // Waits for the end of the next cycle; its time, the wire bytes and the
    // unit's lag then.
    bool Next(Clock::time_point& at, uint64_t& bytes, std::chrono::nanoseconds& unitLag)
    {
        std::unique_lock<std::mutex> guard(lock_);
        const int seen = cycles_;
        if (!changed_.wait_for(guard, std::chrono::seconds(30), [&] { return cycles_ > seen; }))
            return false;
        at = at_;
        bytes = bytes_;
        unitLag = unitLag_;
        return true;
    }

private:
    const SimUnit& sim_;
    ShownPanel* shown_ = nullptr;
    std::mutex lock_;
    std::condition_variable changed_;
    int cycles_ = 0;
    Clock::time_point at_;
    uint64_t bytes_ = 0;
    std::chrono::nanoseconds unitLag_{0};
};

void PollCycle(benchmark::State& state, bool lineSpeed, NoisyLine noise = {})
{
    SimQvdf unit;
    // The noisy runs' unit is behind a cable that spoils the exchanges.
    CableSwitch cable(unit);
    SimUnit& sim = noise.Noisy() ? static_cast<SimUnit&>(cable) : unit;
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    const QvdfConfig config = FullConfig();
    unit.LoadConfig(config);
    sim.SetLineSpeed(lineSpeed);
    CycleSink sink(sim);
    QvdMonitorEngine engine(sink);
    sink.Watch(engine.Shown());
    if (!engine.Core().Link().Open(kComPort, 115200)) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    engine.Config() = config;
    // The unit as the start-up read it, which the check after a lost reply
    // finds again.
    engine.Core().ShownUnit() = {5, "QVDF V05.001 SIM", 0};
    engine.Core().Start();
    engine.Core().Release();

    Clock::time_point last;
    uint64_t lastBytes = 0;
    std::chrono::nanoseconds firstLag{0}, lastLag{0};
    if (!sink.Next(last, lastBytes, firstLag)) {
        state.SkipWithError("no first cycle");
        return;
    }
    const size_t logBefore = sim.Log().size();
    noise.Start(cable);
    uint64_t cycles = 0;
    int commands = 0, confirmed = 0;
    double hostSeconds = 0, wireSeconds = 0;
    for (auto _ : state) {
        Clock::time_point at;
        uint64_t bytes = 0;
        if (!sink.Next(at, bytes, lastLag)) {
            state.SkipWithError("cycle did not end");
            return;
        }
        hostSeconds += std::chrono::duration<double>(at - last).count();
        wireSeconds += double(bytes - lastBytes) / LinePace::kBytesPerSecond;
        last = at;
        lastBytes = bytes;
        if (noise.CommandAfter(++cycles)) {
            ++commands;
            std::optional<CommandPass> pass;
            if (engine.Core().AwaitPass(pass) == LinkFailure::None && ClearUnitAlarms(engine.Core().Link(), *pass, 0))
                ++confirmed;
        }
    }
    engine.Core().Exit();
    const double n = double(state.iterations());
    // Exchanges per cycle, from the unit's own request log.
    const double exchanges = double(sim.Log().size() - logBefore) / n;
    state.counters["exchanges"] = exchanges;
    const double unitLagSeconds = std::chrono::duration<double>(lastLag - firstLag).count();
    ReportLineSpeed(state, lineSpeed, hostSeconds, wireSeconds, unitLagSeconds, n, exchanges);
    noise.Report(state, cable, commands, unit.AlarmClears(0), confirmed);
}

void BM_PollCycleAtLineSpeed(benchmark::State& state) { PollCycle(state, true); }
void BM_PollCycleUnpaced(benchmark::State& state) { PollCycle(state, false); }
void BM_PollCycleOnANoisyLine(benchmark::State& state) { PollCycle(state, true, NoisyLine{500, 0, 0}); }
void BM_PollCycleOnALineFlippingBits(benchmark::State& state) { PollCycle(state, true, NoisyLine{0, 50, 1}); }

BENCHMARK(BM_PollCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PollCycleUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
// About ten lost replies.
BENCHMARK(BM_PollCycleOnANoisyLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);
// About eighty flipped replies, and twelve commands.
BENCHMARK(BM_PollCycleOnALineFlippingBits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

} // namespace
