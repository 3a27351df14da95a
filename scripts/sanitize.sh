#!/usr/bin/env bash
# Developer command: builds the game and its tests with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $PLINK_BUILD_DIR) and runs the unit, GL and end-to-end tests from it.
# Starts its own Xvfb when no display is set. Not part of CI: it is slow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export PLINK_BUILD_DIR="${PLINK_BUILD_DIR:-$root/build-asan}"
PLINK_BUILD_TYPE=Debug bash "$root/scripts/build.sh" -DPLINK_SANITIZE=ON -DPLINK_BENCH=OFF

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 display_number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display_number"
fi

export SDL_AUDIODRIVER=dummy
# Every report ends its process with a failure, so the tests fail with it.
# The suppressions cover leaks inside the X, GL and audio libraries only.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$PLINK_BUILD_DIR"
ctest --output-on-failure "$@"
