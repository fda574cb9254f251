// ReadFromUnit of a full two-panel configuration against the simulated unit
// pacing its line at 115200 baud, beside the time the same bytes need on the
// wire. The target: host overhead at most 5 % over the wire time. The same
// transfer without pacing shows what the host itself spends per exchange.
#include "GzpLink.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kComPort = 28;
constexpr double kWireBytesPerSecond = 115200.0 / 10.0; // 8N1
// Unit, two panels, 2 x (84 + 16) breakers and subfeeds, 118 CTs.
constexpr double kExchanges = 1 + 2 + 200 + 118;

void ReadFromUnit(benchmark::State& state, bool lineSpeed)
{
    SimQvdf sim;
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    sim.LoadConfig(FullConfig());
    sim.SetLineSpeed(lineSpeed);
    GzpLink link;
    if (!link.Open(kComPort, 115200)) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    QvdUser user(link, 0);

    double hostSeconds = 0, wireSeconds = 0;
    for (auto _ : state) {
        const uint64_t before = sim.BytesReceived() + sim.BytesSent();
        const auto start = std::chrono::steady_clock::now();
        QvdfConfig config;
        if (!config.ReadFromUnit(user, 0, 10, nullptr)) {
            state.SkipWithError("transfer failed");
            return;
        }
        hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wireSeconds += double(sim.BytesReceived() + sim.BytesSent() - before) / kWireBytesPerSecond;
    }
    const double n = double(state.iterations());
    state.counters["wire_ms"] = 1000.0 * wireSeconds / n;
    state.counters["host_ms"] = 1000.0 * hostSeconds / n;
    if (lineSpeed) {
        const double overhead = 100.0 * (hostSeconds - wireSeconds) / wireSeconds;
        state.counters["overhead_pct"] = overhead;
        state.counters["within_5pct"] = overhead <= 5.0 ? 1 : 0;
    } else {
        state.counters["us_per_exchange"] = 1e6 * hostSeconds / n / kExchanges;
    }
}

void BM_ReadFromUnitAtLineSpeed(benchmark::State& state) { ReadFromUnit(state, true); }
void BM_ReadFromUnitUnpaced(benchmark::State& state) { ReadFromUnit(state, false); }

BENCHMARK(BM_ReadFromUnitAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadFromUnitUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
