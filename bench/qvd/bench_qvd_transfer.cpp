// ReadFromUnit and WriteToUnit (extract and install) of a full two-panel
// configuration against the simulated unit pacing its line at 115200 baud,
// beside the time the same bytes need on the wire. The target: host overhead at most 5 % over the wire time. The same
// transfer without pacing shows what the host itself spends per exchange.
// A pseudo-terminal adds its own delivery delay to every exchange (the kernel
// hands pty data on through a work queue, which wakes slowly after an idle
// gap); that delay is measured beside it, so the figure net of the test
// rig's transport can be read off too.
#include "GzpLink.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kComPort = 28;
constexpr double kWireBytesPerSecond = 115200.0 / 10.0; // 8N1
// Unit, two panels, 2 x (84 + 16) breakers and subfeeds, 118 CTs.
constexpr double kExchanges = 1 + 2 + 200 + 118;

// Median time for one byte to cross a pty in both directions, each after an
// idle gap as long as a typical paced exchange.
double PtyRoundTripSeconds()
{
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return 0;
    termios tio;
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    std::vector<double> samples;
    for (int i = 0; i < 100; ++i) {
        double total = 0;
        for (auto [from, to] : {std::pair{master, slave}, std::pair{slave, master}}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto t0 = std::chrono::steady_clock::now();
            (void)!::write(from, "x", 1);
            pollfd p{to, POLLIN, 0};
            ::poll(&p, 1, 1000);
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            char c;
            (void)!::read(to, &c, 1);
        }
        samples.push_back(total);
    }
    ::close(master);
    ::close(slave);
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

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
        wireSeconds += double(sim.BytesReceived() + sim.BytesSent() - before) / kWireBytesPerSecond;
    }
    const double n = double(state.iterations());
    state.counters["wire_ms"] = 1000.0 * wireSeconds / n;
    state.counters["host_ms"] = 1000.0 * hostSeconds / n;
    if (lineSpeed) {
        const double overhead = 100.0 * (hostSeconds - wireSeconds) / wireSeconds;
        state.counters["overhead_pct"] = overhead;
        state.counters["within_5pct"] = overhead <= 5.0 ? 1 : 0;
        const double ptySeconds = PtyRoundTripSeconds() * kExchanges;
        state.counters["pty_delay_ms"] = 1000.0 * ptySeconds;
        state.counters["overhead_net_of_pty_pct"] = 100.0 * (hostSeconds / n - wireSeconds / n - ptySeconds) / (wireSeconds / n);
    } else {
        state.counters["us_per_exchange"] = 1e6 * hostSeconds / n / kExchanges;
    }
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
