#!/usr/bin/env bash
# Installs what building and running the programs needs, builds the four
# programs and starts TpzConfig in DEMO mode, which runs on built-in values
# without a unit. The tests and benchmarks are left out: they need packages
# a field laptop does not (scripts/run-tests.sh adds them).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPDU_GUI=ON -DPDU_TESTS=OFF -DPDU_BENCH=OFF
cmake --build "$BUILD" -j"$(nproc)" --target qvdf_config qvd_monitor tpz_monitor tpz_config
exec "$BUILD/tools/tpz_config/tpz_config" DEMO
