#!/usr/bin/env bash
# Installs what is missing, builds what the game needs (the program, its
# shaders and the generated resources; no tests, no benchmarks), and starts
# it from its run directory. The render scale is chosen for the machine
# (half size on a software renderer) unless the arguments give one; they go
# to the game after it: [width height [fullscreen 0|1]] [--render-scale S].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
PLINK_BUILD_TARGETS="plinkastrovenor run_dir_shaders assets" bash "$root/scripts/build.sh"
cd "${PLINK_BUILD_DIR:-$root/build}/run"
[ -e highscore.txt ] || : > highscore.txt
exec ./plinkastrovenor --render-scale auto "$@"
