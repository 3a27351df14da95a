#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need.
# Idempotent and quiet when everything is already there.
#   bash scripts/install-deps.sh [--packaging]
# --packaging adds what scripts/package.sh needs to build the Debian source
# package (debhelper) and the checkers it runs on the packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglfw3-dev libglew-dev libglm-dev libassimp-dev libfreeimage-dev
  libbullet-dev libsdl2-mixer-dev libasound2-dev libx11-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick libgl1-mesa-dri
  dpkg-dev file
)
if [ "${1:-}" = "--packaging" ]; then
  packages+=(debhelper pkgconf lintian desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
