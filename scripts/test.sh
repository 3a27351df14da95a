#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Starts its own
# Xvfb when no display is set, and stops it again at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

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
cd "$build"
ctest --output-on-failure "$@"
