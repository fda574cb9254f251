#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Median time for one byte to cross a pseudo-terminal in both directions,
// each after an idle gap as long as a typical paced exchange. The kernel
// hands pty data on through a work queue that wakes slowly after such a gap,
// so every exchange with a simulated unit pays this on top of the wire time.
inline double PtyRoundTripSeconds()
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

// The counters of a transfer measured against a simulated unit: per run the
// wire and host times; at line speed the host's overhead over the wire time
// (the target: at most 5 %), the pty delay of that many exchanges and the
// overhead net of it, and the simulated unit's own lag behind the line
// (SimUnit::PacingLag) with the overhead net of both, which leaves what the
// tool itself spends; unpaced the host time per exchange.
inline void ReportLineSpeed(benchmark::State& state, bool lineSpeed, double hostSeconds, double wireSeconds,
                            double unitLagSeconds, double runs, double exchangesPerRun)
{
    state.counters["wire_ms"] = 1000.0 * wireSeconds / runs;
    state.counters["host_ms"] = 1000.0 * hostSeconds / runs;
    if (lineSpeed) {
        const double overhead = 100.0 * (hostSeconds - wireSeconds) / wireSeconds;
        state.counters["overhead_pct"] = overhead;
        state.counters["within_5pct"] = overhead <= 5.0 ? 1 : 0;
        const double ptySeconds = PtyRoundTripSeconds() * exchangesPerRun;
        state.counters["pty_delay_ms"] = 1000.0 * ptySeconds;
        state.counters["overhead_net_of_pty_pct"] = 100.0 * (hostSeconds / runs - wireSeconds / runs - ptySeconds)
            / (wireSeconds / runs);
        state.counters["unit_lag_ms"] = 1000.0 * unitLagSeconds / runs;
        state.counters["overhead_net_of_rig_pct"] = 100.0
            * ((hostSeconds - wireSeconds - unitLagSeconds) / runs - ptySeconds) / (wireSeconds / runs);
    } else {
        state.counters["us_per_exchange"] = 1e6 * hostSeconds / runs / exchangesPerRun;
    }
}
