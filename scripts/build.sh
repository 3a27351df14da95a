#!/usr/bin/env bash
# Configures and builds into build/ (or $PLINK_BUILD_DIR): everything, or
# only the targets named in $PLINK_BUILD_TARGETS (space-separated).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${PLINK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for target in ${PLINK_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
