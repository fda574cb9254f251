// ReadFromUnit and WriteToUnit (extract and install) of a full two-panel
// configuration against the simulated unit pacing its line at 115200 baud,
// beside the time the same bytes need on the wire. The target: host overhead at most 5 % over the wire time. The same
// transfer without pacing shows what the host itself spends per exchange.
// A pseudo-terminal adds its own delivery delay to every exchange (the kernel
// hands pty data on through a work queue, which wakes slowly after an idle
// gap); that delay and the simulated unit's own lag behind the line are
// measured beside it, so the figure net of the test rig can be read off too.
#include "GzpLink.h"
#include "LinePace.h"
#include "LineSpeedReport.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kComPort = 28;
// Unit, two panels, 2 x (84 + 16) breakers and subfeeds, 118 CTs.
constexpr double kExchanges = 1 + 2 + 200 + 118;

enum class Direction { Extract, Install };

void Transfer(benchmark::State& state, bool lineSpeed, Direction direction)
{
    SimQvdf sim;
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    const QvdfConfig full = FullConfig();
    sim.LoadConfig(full);
    sim.SetLineSpeed(lineSpeed);
    GzpLink link;
    if (!link.Open(kComPort, 115200)) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    QvdUser user(link, 0);

    double hostSeconds = 0, wireSeconds = 0;
    const auto lagBefore = sim.PacingLag();
    for (auto _ : state) {
        const uint64_t before = sim.BytesReceived() + sim.BytesSent();
        const auto start = std::chrono::steady_clock::now();
        QvdfConfig config;
        const bool done = direction == Direction::Extract ? config.ReadFromUnit(user, 0, 10, nullptr)
                                                          : full.WriteToUnit(user, 10, nullptr);
        if (!done) {
            state.SkipWithError("transfer failed");
            return;
        }
        hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wireSeconds += double(sim.BytesReceived() + sim.BytesSent() - before) / LinePace::kBytesPerSecond;
    }
    const double unitLagSeconds = std::chrono::duration<double>(sim.PacingLag() - lagBefore).count();
    ReportLineSpeed(state, lineSpeed, hostSeconds, wireSeconds, unitLagSeconds, double(state.iterations()), kExchanges);
}

void BM_ReadFromUnitAtLineSpeed(benchmark::State& state) { Transfer(state, true, Direction::Extract); }
void BM_ReadFromUnitUnpaced(benchmark::State& state) { Transfer(state, false, Direction::Extract); }
void BM_WriteToUnitAtLineSpeed(benchmark::State& state) { Transfer(state, true, Direction::Install); }
void BM_WriteToUnitUnpaced(benchmark::State& state) { Transfer(state, false, Direction::Install); }

BENCHMARK(BM_ReadFromUnitAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadFromUnitUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_WriteToUnitAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WriteToUnitUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
