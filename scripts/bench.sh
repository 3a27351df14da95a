#!/usr/bin/env bash
# Builds the benchmarks optimised (Release, in build-release/ so the test
# build keeps its own tree), runs every benchmark from the run directory and
# prints a table of medians next to their targets, with the machine's core
# count and load. Starts its own Xvfb when no display is set, as test.sh
# does. Arguments go to plink_bench (for example --benchmark_filter=Level).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BENCH_BUILD_DIR:-$root/build-release}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target plink_bench -j"$(nproc)"

source "$root/scripts/display.sh"
trap stop_display EXIT
ensure_display
export SDL_AUDIODRIVER=dummy

results="$(mktemp --suffix=.json)"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
(cd "$build/run" && "$build/bench/plink_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" \
  --benchmark_out_format=json "$@")
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "Renderer: $(DISPLAY="$DISPLAY" glxinfo -B 2>/dev/null | sed -n 's/.*OpenGL renderer string: //p' || true)"
echo "Load average (1, 5, 15 min): before $load_before, after $load_after"
python3 "$root/scripts/bench_table.py" "$results"
rm -f "$results"
