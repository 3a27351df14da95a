#!/usr/bin/env bash
# Start-up as a player sees it: starts the built game again and again and
# prints, for each start, the seconds from the process start to its window
# and to its first frame on the screen (timed from outside by a small
# preloaded library, tools/startup-probe, which ends the game right after
# that frame), then the medians. The first start runs with an empty Mesa
# shader cache (as the very first start on a machine), the others with the
# cache it filled. Uses its own Xvfb when no display is set.
#   bash scripts/startup.sh [starts] [game arguments ...]
# Default: 7 starts of `plinkastrovenor 1280 1024 0`; the render scale comes
# from PLINKASTROVENOR_RENDER_SCALE when it is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
starts="${1:-7}"
shift || true
arguments=("$@")
[ ${#arguments[@]} -gt 0 ] || arguments=(1280 1024 0)

source "$root/scripts/display.sh"
work="$(mktemp -d)"
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
ensure_display

cc -O2 -shared -fPIC -o "$work/startup_probe.so" "$root/tools/startup-probe/startup_probe.c" -ldl
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
cd "$build/run"
export MESA_SHADER_CACHE_DIR="$work/shader-cache"
for run in $(seq "$starts"); do
  PLINK_PROBE_START="$EPOCHREALTIME" LD_PRELOAD="$work/startup_probe.so" SDL_AUDIODRIVER=dummy \
    ./plinkastrovenor "${arguments[@]}" </dev/null 2>&1 >/dev/null | grep '^probe:' |
    awk -v run="$run" '{ value[$2] = $(NF - 1) } END {
      printf "start %d%s: window %.3f s, first frame %.3f s\n", run, run == 1 ? " (empty shader cache)" : "",
        value["window"], value["first"] }' | tee -a "$work/starts.txt"
done
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR > 0) printf "%.3f s", v[int((NR + 1) / 2)] }'; }
if [ "$starts" -gt 1 ]; then
  echo "median of the starts with a filled cache: window $(tail -n +2 "$work/starts.txt" | awk '{ print $(NF - 5) }' | median)," \
    "first frame $(tail -n +2 "$work/starts.txt" | awk '{ print $(NF - 1) }' | median)"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
