#!/usr/bin/env bash
# Takes the pictures of the menu's OPTIONS screen for docs/: each page at
# 640x480 and at 1920x1080, worked with the keyboard in the real game under
# a private Xvfb of that size. The settings file is a temporary one, so the
# player's own is never touched.
# Usage: scripts/options-screenshots.sh [output directory, default docs/]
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
  mkdir -p "$home/config"
  (cd "$build/run" && SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$home/config" \
    exec ./plinkastrovenor --seed 7 --window "${width}x${height}" >"$log" 2>&1) &
  game=$!
  window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)"
  local until=$((SECONDS + 60))
  until grep -q "Please stop warnings" "$log"; do
    [ "$SECONDS" -lt "$until" ] || { echo "the game did not start" >&2; return 1; }
    sleep 0.2
  done
  keys() {
    xdotool windowfocus "$window" >/dev/null 2>&1 || true
    xdotool key --delay 300 "$@"
    sleep 1.5
  }
  shot() { import -window root "$out/$1-${width}x${height}.png"; }
  keys Down Down Down; shot menu
  keys Return; shot options
  keys Return; shot options-display
  keys Escape Down Return; shot options-sound
  keys Escape Down Return; shot options-comfort
  keys Escape Down Return Down Down Down Down Down Return; shot options-controls
  keys Escape Escape Escape
)

shoot_size 640 480
shoot_size 1920 1080
echo "pictures in $out"
