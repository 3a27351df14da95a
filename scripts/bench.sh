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

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # -displayfd lets Xvfb pick a free display number and tell us which.
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 display_number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display_number"
fi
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
