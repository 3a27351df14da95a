#!/usr/bin/env bash
# Takes the pictures of the menu's BEST GAMES table for docs/ at 640x480 and
# 1920x1080: a daily game is played into a temporary copy of the replay
# folder beside a few kept free games, then the table is opened with the
# keyboard in the real game under a private Xvfb of that size.
# Usage: scripts/best-games-screenshots.sh [output directory, default docs/]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
out="$(cd "${1:-$root/docs}" && pwd)"
source "$root/scripts/display.sh"

# Each size in a subshell of its own, with its own Xvfb of that size.
shoot_size() (  # width height
  local width=$1 height=$2 home log game="" window
  home="$(mktemp -d)"
  log="$home/log"
  start_display "${width}x${height}x24"
  trap 'kill $game 2>/dev/null || true; stop_display; rm -rf "$home"' EXIT
  mkdir -p "$home/config" "$home/run"
  cp -r "$build/run/." "$home/run/"
  # Only the games below, none the developer kept while playing the build.
  rm -rf "$home/run/replays"
  mkdir -p "$home/run/replays"
  # Kept games of earlier days: the golden replays of the tests.
  local n=1
  for kept in "$root"/tests/data/replays/*.plreplay; do
    cp "$kept" "$home/run/replays/game-2026120$n-120000-000-01.plreplay"
    n=$((n + 1))
  done
  (cd "$home/run" && SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$home/config" \
    exec ./plinkastrovenor --daily --window "${width}x${height}" >"$log" 2>&1) &
  game=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)"
  local until=$((SECONDS + 60))
  until grep -q "Printing level 1:" "$log"; do
    [ "$SECONDS" -lt "$until" ] || { echo "the game did not start" >&2; return 1; }
    sleep 0.2
  done
  keys() {
    xdotool windowfocus "$window" >/dev/null 2>&1 || true
    xdotool key --delay 300 "$@"
    sleep 1.5
  }
  sleep 3
  import -window root "$out/daily-challenge-${width}x${height}.png"
  # Boost and swerve into the rocks until the daily game is lost.
  until=$((SECONDS + 240))
  until grep -q "You lost." "$log"; do
    [ "$SECONDS" -lt "$until" ] || { echo "the game was not lost" >&2; return 1; }
    xdotool keydown shift keydown d sleep 1 keyup d keydown a sleep 1 keyup a
  done
  xdotool keyup shift
  sleep 2
  keys Down; import -window root "$out/menu-daily-${width}x${height}.png"
  keys Down Return Down
  import -window root "$out/best-games-${width}x${height}.png"
  keys Escape Escape
)

shoot_size 640 480
shoot_size 1920 1080
echo "pictures in $out"
