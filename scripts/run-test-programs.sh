#!/usr/bin/env bash
# Runs every test program of a build whole, one process per program, instead
# of CTest's one process per test. Start-up costs (the toolkit, a sanitizer's
# run-time) are paid once per program, and a test meets what the tests before
# it left in the process (a shared pool, a static table, a first exchange).
# With --shuffle each program runs its tests in shuffled order; the seed is
# printed and PDU_SHUFFLE_SEED=<seed> repeats the order.
# Programs run side by side up to the number of cores, the ones CTest runs
# alone (SERIAL) alone; GUI programs get a virtual display when there is
# none. A list with no program fails. No new program starts after the first
# failure; the output of each program that failed is printed and the script
# fails.
#
#   scripts/run-test-programs.sh [--shuffle] [BUILD_DIR]   (default: build)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
ARGS=("$@")
SHUFFLE=0
if [ "${1:-}" = --shuffle ]; then
  SHUFFLE=1
  shift
fi
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
LIST="$BUILD/tests/test-programs.txt"
[ -f "$LIST" ] || { echo "no $LIST: configure and build with the tests first" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] && grep -q $'\tgui\t' "$LIST"; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${ARGS[@]}"
fi

JOBS="$(nproc)"
GTEST_ARGS=()
if [ "$SHUFFLE" -eq 1 ]; then
  # GoogleTest takes seeds from 1 to 99999.
  SEED="${PDU_SHUFFLE_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
  GTEST_ARGS=(--gtest_shuffle --gtest_random_seed="$SEED")
  echo "shuffle seed $SEED (PDU_SHUFFLE_SEED=$SEED repeats this order)"
fi
# A whole program gets what CTest allows one of its tests, many times over.
LIMIT=1800
LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT

shared=()
alone=()
while IFS=$'\t' read -r program _display company dir; do
  [ -n "$program" ] || continue
  [ -x "$program" ] || { echo "$(basename "$program"): not built" >&2; exit 1; }
  entry="$program"$'\t'"$dir"
  if [ "$company" = alone ]; then alone+=("$entry"); else shared+=("$entry"); fi
done <"$LIST"
# An empty list is a build that made no tests, not a pass.
if [ $((${#shared[@]} + ${#alone[@]})) -eq 0 ]; then
  echo "no test programs listed in $LIST: nothing was run" >&2
  exit 1
fi

declare -A running=() # pid -> program
failed=()

launch() {
  local program="${1%%$'\t'*}" dir="${1#*$'\t'}"
  (cd "$dir" && timeout "$LIMIT" "$program" "${GTEST_ARGS[@]}" >"$LOGS/$(basename "$program").log" 2>&1) &
  running[$!]="$program"
}

# Waits for one program to end and tells how it did.
reap() {
  local pid rc=0
  wait -n -p pid "${!running[@]}" || rc=$?
  local name
  name="$(basename "${running[$pid]}")"
  unset "running[$pid]"
  if [ "$rc" -eq 0 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name (exit $rc$([ "$rc" -ne 124 ] || echo ", over $LIMIT s"))"
    failed+=("$name")
  fi
}

for entry in "${shared[@]}"; do
  while [ "${#running[@]}" -ge "$JOBS" ]; do reap; done
  [ "${#failed[@]}" -eq 0 ] || break
  launch "$entry"
done
while [ "${#running[@]}" -gt 0 ]; do reap; done
for entry in "${alone[@]}"; do
  [ "${#failed[@]}" -eq 0 ] || break
  launch "$entry"
  reap
done

if [ "${#failed[@]}" -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "---- $name${SEED:+, seed $SEED}:"
    cat "$LOGS/$name.log"
  done
  exit 1
fi
echo "all ${#shared[@]}+${#alone[@]} test programs passed${SEED:+ (seed $SEED)}"
