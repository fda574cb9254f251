#!/usr/bin/env bash
# Installs the Debian 12 (bookworm) packages that building and running the
# four programs needs; with --tests also those of the tests, benchmarks,
# fuzz targets and the virtual display. Only missing packages are
# installed, so with none missing any user may run it; installing needs
# root, or sudo.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  libfmt-dev libwxgtk3.2-dev libgtk-3-dev
)
TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
)
ARGS=()
case "${1:-}" in
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}"); ARGS=(--tests) ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

AS_ROOT=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    # A Debian installed with a root password has no sudo: the user runs
    # this once as root, through a login shell so dpkg finds /usr/sbin.
    case "$0" in */*) dir="${0%/*}" ;; *) dir=. ;; esac
    self="$(cd "$dir" && pwd)/${0##*/}"
    {
      echo "These packages are missing: ${missing[*]}"
      echo "Installing them needs root, and there is no sudo here. Run this once as root"
      echo "(su asks for root's password):"
      echo
      echo "    su - -c '$self${ARGS[*]:+ ${ARGS[*]}}'"
      echo
      echo "then run your command again as yourself."
    } >&2
    exit 1
  fi
  AS_ROOT=(sudo)
fi
"${AS_ROOT[@]}" apt-get update -qq
"${AS_ROOT[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
