#!/usr/bin/env bash
# Frame rates a player without a GPU can expect: starts the built game in a
# window of each size (default 640x480, 800x600 and 1280x1024), starts a new
# game, turns on the frame-time lines (F2) and prints the median and the
# range of the frame rates they report while the ship flies on. Uses its own
# Xvfb (Mesa's software renderer) when no display is set. Prints figures only.
#   bash scripts/framerate.sh [seconds-per-size] [WIDTHxHEIGHT ...]
# With PLINKASTROVENOR_RENDER_SCALE set (auto, or 0.25 to 1) the game
# starts at that render scale instead of 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
seconds="${1:-20}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(640x480 800x600 1280x1024)

source "$root/scripts/display.sh"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  stop_display
}
trap cleanup EXIT
ensure_display

log="$(mktemp -d)"
cd "$build/run"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for size in "${sizes[@]}"; do
  SDL_AUDIODRIVER=dummy ./plinkastrovenor "${size%x*}" "${size#*x}" 0 >"$log/$size.txt" 2>&1 </dev/null &
  game_pid=$!
  for _ in $(seq 60); do
    grep -q 'Please stop warnings' "$log/$size.txt" && break
    sleep 1
  done
  xdotool key Return
  sleep 1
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
  grep -o '[0-9.]*fps' "$log/$size.txt" | tr -d 'fps' | sort -n |
    awk -v size="$size" '{ v[NR] = $1 } END {
      if (NR == 0) { printf "%-10s no frame-time lines\n", size; exit }
      printf "%-10s median %.1f fps (%d samples, %.1f to %.1f)\n", size, v[int((NR + 1) / 2)], NR, v[1], v[NR] }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "renderer: $(glxinfo -B 2>/dev/null | sed -n 's/.*OpenGL renderer string: //p' || true)"
