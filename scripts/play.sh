#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its run
# directory. Arguments go to the game: [width height [fullscreen 0|1]].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "${PLINK_BUILD_DIR:-$root/build}/run"
[ -e highscore.txt ] || : > highscore.txt
exec ./plinkastrovenor "$@"
