#!/usr/bin/env bash
# Builds the Debian packages from the source package in debian/: the
# project's files (those git knows, edits included) are copied into
# build-package/deb/plinkastrovenor-<version>/ (or under
# $PLINK_PACKAGE_BUILD_DIR), where dpkg-buildpackage builds the source
# package and the binary packages: the game (plinkastrovenor, for this
# architecture), its debug symbols (plinkastrovenor-dbgsym) and its data
# (plinkastrovenor-data, for all). All of them land in build-package/deb/.
# lintian checks the .changes (source and binaries, pedantic tags
# and experimental ones included) and stops on any error or warning; desktop-file-validate and
# appstreamcli check the desktop files. The last two lines printed are the
# paths of the data's and the game's .deb files, the game's last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLINK_PACKAGE_BUILD_DIR:-$root/build-package}"
bash "$root/scripts/install-deps.sh" --packaging

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
output="$build/deb"
source_tree="$output/plinkastrovenor-$version"
rm -rf "$output"
mkdir -p "$source_tree"
# A clean copy: no build tree of the developer's own travels along.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null --files-from=- -cf -) | tar -xf - -C "$source_tree"

echo "== dpkg-buildpackage"
(cd "$source_tree" && dpkg-buildpackage -us -uc -J) > "$output/build.log" 2>&1 || {
  tail -n 40 "$output/build.log"
  echo "dpkg-buildpackage failed; the whole log is $output/build.log" >&2
  exit 1
}
changes="$output/plinkastrovenor_${version}_${arch}.changes"
deb="$output/plinkastrovenor_${version}_${arch}.deb"
data_deb="$output/plinkastrovenor-data_${version}_all.deb"

echo "== lintian"
# Experimental tags too; overridden ones are shown (debian/*.lintian-overrides
# say why).
lintian --display-info --pedantic --display-experimental --info --show-overrides --fail-on error,warning "$changes"
echo "== desktop-file-validate and appstreamcli"
contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
echo "== contents"
ls -1 "$output"/*.deb "$output"/*.dsc
dpkg-deb --field "$data_deb"
dpkg-deb --field "$deb"
echo "$data_deb"
echo "$deb"
