#!/usr/bin/env bash
# Takes the README's pictures from the game in a 640x512 window: play while
# boosting with a laser beam in flight (docs/play.png), then the menu after a
# lost game (docs/menu.png). Starts its own Xvfb when no display is set.
# Usage: scripts/screenshots.sh [output directory, default docs/]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
out="$(cd "${1:-$root/docs}" && pwd)"

source "$root/scripts/display.sh"
log="$(mktemp)"
game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  rm -f "$log"
  stop_display
}
trap finish EXIT
ensure_display
export SDL_AUDIODRIVER=dummy

cd "$build/run"
./plinkastrovenor --seed 7 640 512 0 >"$log" 2>&1 &
game=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)"
keys() { xdotool windowfocus "$window" >/dev/null 2>&1 || true; xdotool "$@"; }
wait_for() {  # text, seconds
  local until=$((SECONDS + $2))
  while ! grep -q "$1" "$log"; do
    [ "$SECONDS" -lt "$until" ] || { echo "no \"$1\" from the game" >&2; exit 1; }
    sleep 0.2
  done
}
wait_for "Please stop warnings" 60

# Play: full boost, fire held; the picture while the beams fly ahead.
keys key Return
wait_for "Handling menu entry 0" 30
sleep 2
keys keydown shift
sleep 1.2
keys keydown ctrl
wait_for "pew pew!" 10
sleep 0.7
import -window "$window" "png:$out/play.png"
keys keyup ctrl

# The menu after a lost game: boost and swerve into the asteroids.
for _ in $(seq 60); do
  grep -q "You lost." "$log" && break
  keys keydown d sleep 1 keyup d keydown a sleep 1 keyup a
done
keys keyup shift
wait_for "You lost." 10
sleep 1.5
import -window "$window" "png:$out/menu.png"
keys key Escape
wait "$game" || true
game=""
echo "wrote $out/play.png and $out/menu.png"
