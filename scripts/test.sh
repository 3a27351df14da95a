#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Starts its own
# Xvfb when no display is set, and stops it again at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

source "$root/scripts/display.sh"
trap stop_display EXIT
ensure_display

export SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure "$@"
