#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test. GUI tests
# run on a virtual display when there is no real one.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD" -j"$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
fi
