#!/usr/bin/env bash
# Developer command: builds the game and its tests with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $PLINK_BUILD_DIR) and runs the unit, GL and end-to-end tests from it.
# Starts its own Xvfb when no display is set. Not part of CI: it is slow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export PLINK_BUILD_DIR="${PLINK_BUILD_DIR:-$root/build-asan}"
PLINK_BUILD_TYPE=Debug bash "$root/scripts/build.sh" -DPLINK_SANITIZE=ON -DPLINK_BENCH=OFF

source "$root/scripts/display.sh"
trap stop_display EXIT
ensure_display

export SDL_AUDIODRIVER=dummy
# Every report ends its process with a failure, so the tests fail with it.
# The suppressions cover leaks inside the X, GL and audio libraries only.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$PLINK_BUILD_DIR"
ctest --output-on-failure "$@"
