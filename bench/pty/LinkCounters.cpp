/*
 * Turns totals summed over every iteration into per-iteration counters. At line speed it computes
 * the overhead over the wire time, and again net of the pty delay for the exchanges.
 */
#include "LinkCounters.h"

#include "PtyDelay.h"

void SetLinkCounters(benchmark::State& state, double hostSeconds, double wireSeconds, double exchanges,
                     bool lineSpeed)
{
    const double n = double(state.iterations());
    state.counters["wire_ms"] = 1000.0 * wireSeconds / n;
    state.counters["host_ms"] = 1000.0 * hostSeconds / n;
    if (lineSpeed) {
        // A host time of 1.05 s over a wire time of 1.00 s gives 5 %, which still counts as
        // within.
        const double overhead = 100.0 * (hostSeconds - wireSeconds) / wireSeconds;
        state.counters["overhead_pct"] = overhead;
        state.counters["within_5pct"] = overhead <= 5.0 ? 1 : 0;
        const double ptySeconds = PtyRoundTripSeconds() * exchanges;
        state.counters["pty_delay_ms"] = 1000.0 * ptySeconds;
        state.counters["overhead_net_of_pty_pct"] =
            100.0 * (hostSeconds / n - wireSeconds / n - ptySeconds) / (wireSeconds / n);
    } else {
        state.counters["us_per_exchange"] = 1e6 * hostSeconds / n / exchanges;
    }
}
