#pragma once

#include <benchmark/benchmark.h>

// The counters of a benchmark against a simulated unit, per iteration:
// wire and host time, and at line speed the overhead over the wire time,
// whether it is within 5 %, the pty delivery delay of the exchanges and the
// overhead net of that delay; unpaced, the host time per exchange.
void SetLinkCounters(benchmark::State& state, double hostSeconds, double wireSeconds, double exchanges,
                     bool lineSpeed);
