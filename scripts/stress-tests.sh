#!/usr/bin/env bash
# Runs the built suite again and again on a small, busy machine: pinned to
# two cores (or the ones given) that two busy loops of its own share, so a
# test that leans on timing or on another test shows itself before CI does.
# Prints each test that failed with the run it failed in, exits non-zero on
# any failure, and stops the loops (and whatever else it started) on exit.
#
#   scripts/stress-tests.sh [-n RUNS] [-c CORES] [BUILD_DIR]
#       the whole suite under CTest, two tests at a time
#   scripts/stress-tests.sh [-n RUNS] [-c CORES] --programs [BUILD_DIR]
#       every test program whole, its tests shuffled (run-test-programs.sh)
#   scripts/stress-tests.sh [-n RUNS] [-c CORES] -- PROGRAM [ARGS...]
#       one test program, for example with --gtest_filter and --gtest_repeat
#
# RUNS defaults to 3, CORES to 0,1 (a taskset list; -c 0 for one core).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNS=3
CORES=0,1
MODE=suite
while [ $# -gt 0 ]; do
  case "$1" in
    -n) RUNS="$2"; shift 2 ;;
    -c) CORES="$2"; shift 2 ;;
    --programs) MODE=programs; shift ;;
    --) MODE=program; shift; break ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) break ;;
  esac
done
case "$RUNS" in ''|*[!0-9]*) echo "RUNS must be a number, not '$RUNS'" >&2; exit 2 ;; esac

PROGRAM=()
if [ "$MODE" = program ]; then
  [ $# -gt 0 ] || { echo "no program given after --" >&2; exit 2; }
  PROGRAM=("$@")
  [ -x "${PROGRAM[0]}" ] || { echo "${PROGRAM[0]}: not an executable test program" >&2; exit 2; }
  BUILD=""
else
  BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
  [ -f "$BUILD/CTestTestfile.cmake" ] || { echo "$BUILD: not a build with tests" >&2; exit 2; }
fi

# GUI tests need a display; the virtual one runs on the same cores.
if [ -z "${DISPLAY:-}" ]; then
  again=(-n "$RUNS" -c "$CORES")
  case "$MODE" in
    suite) again+=("$BUILD") ;;
    programs) again+=(--programs "$BUILD") ;;
    program) again+=(-- "${PROGRAM[@]}") ;;
  esac
  exec taskset -c "$CORES" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${again[@]}"
fi

LOGS="$(mktemp -d)"
loops=()
cleanup() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$LOGS"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for _ in 1 2; do
  taskset -c "$CORES" sh -c 'while :; do :; done' &
  loops+=("$!")
done
echo "pinned to cores $CORES, with ${#loops[@]} busy loops on them; $RUNS runs"

failures=0
for run in $(seq 1 "$RUNS"); do
  log="$LOGS/run$run.log"
  rc=0
  case "$MODE" in
    suite)
      rm -f "$BUILD/Testing/Temporary/LastTestsFailed.log"
      taskset -c "$CORES" ctest --test-dir "$BUILD" -j2 --output-on-failure >"$log" 2>&1 || rc=$?
      ;;
    programs)
      taskset -c "$CORES" "$ROOT/scripts/run-test-programs.sh" --shuffle "$BUILD" >"$log" 2>&1 || rc=$?
      ;;
    program)
      taskset -c "$CORES" "${PROGRAM[@]}" >"$log" 2>&1 || rc=$?
      ;;
  esac
  if [ "$rc" -eq 0 ]; then
    echo "run $run: passed ($(tail -n 1 "$log" | cut -c1-120))"
    continue
  fi
  failures=$((failures + 1))
  echo "run $run: FAILED (exit $rc)"
  case "$MODE" in
    suite)
      if [ -f "$BUILD/Testing/Temporary/LastTestsFailed.log" ]; then
        sed 's/^[0-9]*:/  failed: /' "$BUILD/Testing/Temporary/LastTestsFailed.log"
      fi
      ;;
    programs)
      grep -E '^(FAIL |shuffle seed)' "$log" | sed 's/^/  /' || true
      grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sort -u | sed 's/^/  /' || true
      ;;
    program)
      grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sort -u | sed 's/^/  /' || true
      ;;
  esac
  cp "$log" "${TMPDIR:-/tmp}/stress-$$-run$run.log"
  echo "  whole output: ${TMPDIR:-/tmp}/stress-$$-run$run.log"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures of $RUNS runs failed"
  exit 1
fi
echo "all $RUNS runs passed"
