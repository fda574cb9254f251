#!/usr/bin/env bash
# Installs the dependencies of the programs and of the tests, builds
# everything and runs every test. GUI tests run on a virtual display when
# there is no real one. The options are given whatever the build folder's
# cache holds, so a folder configured by run-tpz-config-demo.sh (tests and
# benchmarks off) builds every test too; further arguments go to cmake.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/install-deps.sh" --tests
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPDU_GUI=ON -DPDU_TESTS=ON -DPDU_BENCH=ON "$@"
cmake --build "$BUILD" -j"$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
fi
