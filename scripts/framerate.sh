#!/usr/bin/env bash
# Frame rates a player without a GPU can expect: starts the built game in a
# window of each size (default 640x480, 1280x1024 and 1920x1080) at the
# automatic render scale, starts a new game, lets the scale settle, turns
# on the frame-time lines (F2) and prints the median and the 95th
# percentile of every frame's time while the ship flies on, with the render
# scale in use. Uses its own Xvfb (Mesa's software renderer, a 1920x1080
# screen) when no display is set. Prints figures only.
#   bash scripts/framerate.sh [seconds-per-size] [WIDTHxHEIGHT ...]
# PLINKASTROVENOR_RENDER_SCALE (auto unless set; dynamic, or 0.25 to 1)
# chooses another scale; PLINK_SETTLE_SECONDS (default 5) how long the game
# plays before the frames are counted.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
seconds="${1:-20}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(640x480 1280x1024 1920x1080)
settle="${PLINK_SETTLE_SECONDS:-5}"
export PLINKASTROVENOR_RENDER_SCALE="${PLINKASTROVENOR_RENDER_SCALE:-auto}"

source "$root/scripts/display.sh"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  stop_display
}
trap cleanup EXIT
PLINK_XVFB_SCREEN="${PLINK_XVFB_SCREEN:-1920x1080x24}" ensure_display

log="$(mktemp -d)"
cd "$build/run"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores;" \
  "render scale $PLINKASTROVENOR_RENDER_SCALE"
for size in "${sizes[@]}"; do
  SDL_AUDIODRIVER=dummy ./plinkastrovenor "${size%x*}" "${size#*x}" 0 >"$log/$size.txt" 2>&1 </dev/null &
  game_pid=$!
  for _ in $(seq 60); do
    grep -q 'Please stop warnings' "$log/$size.txt" && break
    sleep 1
  done
  xdotool key Return
  sleep "$settle"
  xdotool key F2
  sleep "$seconds"
  # Escape pauses a game in play, leaves it for the menu, then quits.
  for _ in 1 2 3; do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool key Escape
    sleep 1
  done
  wait "$game_pid" || true
  game_pid=""
  # The last spread line covers every frame since F2; the scales are those
  # of every line, to show how far the scale moved.
  grep 'Frame times since F2:' "$log/$size.txt" |
    sed -n 's/.*median \([0-9.]*\) ms, 95th percentile \([0-9.]*\) ms over \([0-9]*\) frames; render scale \([0-9.]*\).*/\1 \2 \3 \4/p' |
    awk -v size="$size" '
      { median = $1; p95 = $2; frames = $3; scale = $4
        if (NR == 1 || scale < low) low = scale
        if (NR == 1 || scale > high) high = scale }
      END {
        if (NR == 0 || frames == 0) { printf "%-10s no frame-time lines\n", size; exit }
        printf "%-10s median %.1f ms (%.1f fps), 95th percentile %.1f ms over %d frames; render scale %.2f (%.2f to %.2f)\n",
          size, median, 1000 / median, p95, frames, scale, low, high }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
# The game names its renderer when it chooses the scale itself.
renderer="$(sed -n '/^Render scale [^:]*: the /{s/^[^:]*: the \(software \)\{0,1\}renderer //;s/ \(holds\|draws\) .*//;p;q}' \
  "$log/${sizes[0]}.txt")"
echo "renderer: ${renderer:-not named (a scale was given)}"
