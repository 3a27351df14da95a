#!/usr/bin/env bash
# Builds the Debian packages: an optimised tree in build-package/ (or
# $PLINK_PACKAGE_BUILD_DIR) with Debian's hardening flags, then CPack's DEB
# generator, which writes the game (plinkastrovenor, for this architecture)
# and its data (plinkastrovenor-data, for all). Checks both with lintian and
# the game's desktop files with desktop-file-validate and appstreamcli, and
# stops on any error they report. The last two lines printed are the paths
# of the two .deb files, the game's last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_PACKAGE_BUILD_DIR:-$root/build-package}"
bash "$root/scripts/install-deps.sh" --packaging

# Debian's build flags: optimisation plus all the hardening lintian looks
# for (bindnow included). Given on every configure, not through the
# environment, which CMake reads only when the tree is first made.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLINK_TESTS=OFF -DPLINK_BENCH=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

output="$build/deb"
rm -rf "$output"
mkdir -p "$output"
(cd "$build" && cpack -G DEB -B "$output" >/dev/null)
deb="$(ls "$output"/plinkastrovenor_*.deb)"
data_deb="$(ls "$output"/plinkastrovenor-data_*.deb)"

echo "== lintian"
lintian --info --display-level ">=warning" "$data_deb" "$deb"
echo "== desktop-file-validate and appstreamcli"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
echo "== contents"
dpkg-deb --field "$data_deb"
dpkg-deb --field "$deb"
echo "$data_deb"
echo "$deb"
