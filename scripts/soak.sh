#!/usr/bin/env bash
# Soak run: scripted play (new games, boosting, steering, firing, the
# tongue, and the F1 to F9 toggles pressed in a fixed pseudo-random order)
# for a number of minutes at a small window size, then prints the game's
# resident memory after the first minute, in the last minute and at its
# maximum, and any error lines. Prints figures only; it asserts nothing.
# With "collision" the collision-shape view (F3 twice) stays on for the
# whole run and the toggles leave F3 alone.
#   bash scripts/soak.sh [minutes] [collision]   (default 10, view as toggled)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
minutes="${1:-10}"
collision_view="${2:-}"
bash "$root/scripts/build.sh" >/dev/null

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
SDL_AUDIODRIVER=dummy ./plinkastrovenor 320 240 0 >"$log/out.txt" 2>"$log/err.txt" </dev/null &
game_pid=$!
sleep 5

if [ "$collision_view" = collision ]; then
  xdotool key F3 key F3
fi

rss() { awk '/VmRSS/ {print $2}' "/proc/$game_pid/status"; }
level_now() { grep -o 'Printing level [0-9]*' "$log/out.txt" | tail -n 1 | cut -d' ' -f3; }
start=$(date +%s)
end=$((start + minutes * 60))
rss_first=""
rounds=0
# The same toggle presses every run.
RANDOM=17
while [ "$(date +%s)" -lt "$end" ] && kill -0 "$game_pid" 2>/dev/null; do
  # A new game whenever the menu shows (Enter is ignored in play), then a
  # stretch of boosted, steering, firing flight with a tongue shot.
  xdotool key Return
  xdotool keydown shift keydown ctrl keydown d; sleep 1.5
  xdotool keyup d keydown a; sleep 1.5
  xdotool keyup a keydown w; sleep 1
  xdotool keyup w keydown s; sleep 1
  xdotool keyup s keyup ctrl keyup shift key space; sleep 1
  # Two view toggles a round: render mode, filtering, mipmaps, bloom,
  # motion blur, culling and HUD blending change in every combination.
  if [ "$collision_view" = collision ]; then
    toggles=(F1 F2 F4 F5 F6 F7 F8 F9)
    xdotool key "${toggles[RANDOM % 8]}" key "${toggles[RANDOM % 8]}"
  else
    xdotool key "F$((RANDOM % 9 + 1))" key "F$((RANDOM % 9 + 1))"
  fi
  rounds=$((rounds + 1))
  echo "$(($(date +%s) - start)) $(rss) $(level_now)" >>"$log/rss.txt"
  if [ -z "$rss_first" ] && [ "$(date +%s)" -ge $((start + 60)) ]; then
    rss_first=$(rss)
  fi
done
rss_last=$(rss)
# Escape pauses a game in play, leaves it for the menu, then quits.
for _ in 1 2 3; do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool key Escape
  sleep 1
done
wait "$game_pid" || true
game_pid=""

view_note=""
[ "$collision_view" = collision ] && view_note=", collision-shape view on throughout"
echo "soak: ${minutes} min, ${rounds} rounds of scripted play${view_note}"
echo "games started: $(grep -c 'Handling menu entry 0' "$log/out.txt" || true), games lost: $(grep -c 'You lost.' "$log/out.txt" || true), levels completed: $(grep -c ' complete!' "$log/out.txt" || true), shots: $(grep -c 'pew pew!' "$log/out.txt" || true), toggles: $(grep -c '^F[1-9] pressed' "$log/out.txt" || true)"
echo "resident memory after 1 min: ${rss_first:-n/a} kB, at the end: ${rss_last} kB"
last_minute=$(awk -v t=$((minutes * 60 - 60)) '$1 >= t { v = $2 } END { print v }' "$log/rss.txt")
maximum=$(awk '$2 > m { m = $2 } END { print m }' "$log/rss.txt")
echo "resident memory: first minute ${rss_first:-n/a} kB, last minute ${last_minute:-n/a} kB, maximum ${maximum} kB"
if [ -n "$rss_first" ]; then
  awk -v a="$rss_first" -v b="$rss_last" 'BEGIN { printf "change: %+.1f%%\n", (b - a) * 100 / a }'
fi
# One sample a minute, with the level then played: freed memory stays with
# the allocator, so the resident size steps up to the high-water mark of the
# densest stretch played so far and stays there.
echo "resident memory by minute (kB, level then played):"
awk '{ m = int($1 / 60); if (!(m in seen)) { seen[m] = 1; printf "  min %d: %d kB, level %s\n", m, $2, $3 } }' "$log/rss.txt"
echo "error lines: $(grep -ciE 'error|fail' "$log/err.txt" "$log/out.txt" | awk -F: '{s += $2} END {print s}')"
echo "logs: $log"
