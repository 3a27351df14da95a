#!/usr/bin/env bash
# Installs what is missing, builds what the game needs (the program, its
# shaders and the generated resources; no tests, no benchmarks), and starts
# it from its run directory. The render scale is chosen for the machine
# (half size on a software renderer) unless the settings file or the
# arguments give one. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
PLINK_BUILD_TARGETS="plinkastrovenor run_dir_shaders assets" bash "$root/scripts/build.sh"
cd "${PLINK_BUILD_DIR:-$root/build}/run"
[ -e highscore.txt ] || : > highscore.txt
PLINKASTROVENOR_RENDER_SCALE="${PLINKASTROVENOR_RENDER_SCALE:-auto}" exec ./plinkastrovenor "$@"
