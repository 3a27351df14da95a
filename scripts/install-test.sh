#!/usr/bin/env bash
# The packages as a player gets them: builds them from the source package
# (scripts/package.sh; or takes the .deb files given as arguments),
# installs them with apt, plays a game as a new plain user whose data
# directory still holds the links an earlier version made, purges the
# packages and removes the user again. Fails when the game did not play,
# did not keep its files in the player's data directory, left the old
# links, or when anything of it is left outside the player's home or a
# dangling link inside it. Needs root; starts its own Xvfb when no display
# is set. A full build and a system-wide install: run on demand, not from
# scripts/test.sh.
#   bash scripts/install-test.sh [plinkastrovenor-data_*.deb plinkastrovenor_*.deb]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "install-test.sh installs packages: run it as root" >&2; exit 1; }
if [ $# -eq 0 ]; then
  bash "$root/scripts/package.sh" | tee "${TMPDIR:-/tmp}/plinkastrovenor-package.log"
  mapfile -t debs < <(tail -n 2 "${TMPDIR:-/tmp}/plinkastrovenor-package.log")
  rm -f "${TMPDIR:-/tmp}/plinkastrovenor-package.log"
else
  debs=("$@")
fi
for i in "${!debs[@]}"; do
  [ -f "${debs[$i]}" ] || { echo "no package ${debs[$i]}" >&2; exit 1; }
  # apt takes a file for a package name only with a slash in it.
  debs[$i]="$(realpath -- "${debs[$i]}")"
done
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What a package may leave behind lives in these; their listing before the
# install must equal the one after the purge (the package system's own
# state, and the keymaps X servers compile, are not the game's).
watched=(/etc /opt /srv /usr /var/games /var/lib /var/local)
listing() {
  local present=()
  for dir in "${watched[@]}"; do [ -d "$dir" ] && present+=("$dir"); done
  { find "${present[@]}" -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/lib/systemd -o -path /var/lib/xkb \) -prune \
      -o -print 2>/dev/null || true; } | sort
}
work="$(mktemp -d)"
player="plinktest$$"
source "$root/scripts/display.sh"
cleanup() {
  stop_display
  userdel --remove "$player" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# The player comes first: what making a user changes in /etc is not the
# game's.
useradd --create-home --shell /bin/sh "$player"
home="$(getent passwd "$player" | cut -d: -f6)"
listing > "$work/before"

echo "== install"
apt_get=(apt-get -y -qq -o DPkg::Lock::Timeout=300)
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install "${debs[@]}" >/dev/null
dpkg-query -W plinkastrovenor plinkastrovenor-data

echo "== play as $player"
data_home="$home/.local/share/plinkastrovenor"
# The data directory as the earlier launcher left it.
runuser -u "$player" -- sh -c 'mkdir -p "$1/replays" && printf "score 5 highscore 5\n" > "$1/highscore.txt" &&
  ln -s /usr/share/games/plinkastrovenor/Shader "$1/Shader" &&
  ln -s /usr/share/games/plinkastrovenor/Resources "$1/Resources"' sh "$data_home"
ensure_display
log="$home/.local/state/plinkastrovenor/last-run.log"
# Started as a desktop starts it: no terminal, in the home.
(cd "$home" && exec runuser -u "$player" -- env -i HOME="$home" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games /usr/games/plinkastrovenor 320 240 0 \
  </dev/null >/dev/null 2>"$work/stderr") &
game=$!
wait_for() {  # wait_for TEXT SECONDS
  local tries=$(($2 * 10))
  while [ $tries -gt 0 ]; do
    grep -qF -- "$1" "$log" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || { grep -qF -- "$1" "$log" 2>/dev/null; return; }
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}
keys() { xdotool search --sync --onlyvisible --class plinkastrovenor windowfocus --sync %1 key "$@" >/dev/null 2>&1 || true; }
played=0
if wait_for "Please stop warnings! ffs!" 120; then
  keys Return
  if wait_for "Printing level 1:" 60; then
    # Boost and swerve into the asteroids until the game is lost.
    for swerve in $(seq 60); do
      xdotool keydown shift keydown d sleep 1 keyup d keydown a sleep 1 keyup a >/dev/null 2>&1 || true
      grep -qF "You lost." "$log" && break
    done
    xdotool keyup shift >/dev/null 2>&1 || true
    wait_for "You lost." 10 && played=1
  fi
  keys Escape
fi
for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
  fail "the game did not quit"
  pkill -KILL -u "$player" || true
fi
wait "$game" || fail "the game's exit status was $?"
[ $played -eq 1 ] || { fail "no game was played to its end"; cat "$log" "$work/stderr" >&2 || true; }
[ -s "$work/stderr" ] && { echo "-- the game's standard error:"; cat "$work/stderr"; }
# Only the player's own files in the player's data directory.
echo "-- $data_home:"
ls -la "$data_home" "$data_home/replays"
grep -qx "score 5 highscore 5" "$data_home/highscore.txt" || fail "the old highscore line is gone"
[ "$(wc -l < "$data_home/highscore.txt")" -eq 2 ] || fail "the lost game was not recorded in highscore.txt"
ls "$data_home"/replays/*.plreplay >/dev/null 2>&1 || fail "no replay was kept in $data_home/replays"
for part in Shader Resources; do
  [ -e "$data_home/$part" ] || [ -L "$data_home/$part" ] && fail "the old link $data_home/$part is still there"
done

echo "== purge"
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" purge plinkastrovenor plinkastrovenor-data >/dev/null
if dpkg-query -W plinkastrovenor plinkastrovenor-data 2>/dev/null | grep -q .; then
  fail "the packages are still known to dpkg"
fi
listing > "$work/after"
if ! diff "$work/before" "$work/after" > "$work/left"; then
  fail "the install changed the system beyond the purge:"
  cat "$work/left" >&2
fi
# What the player's game wrote outside the home (the mail spool is the
# system's, for every new user).
outside="$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /var/mail -o -path /var/spool/mail \
  -o -path "$home" \) -prune -o -user "$player" -print 2>/dev/null || true)"
[ -z "$outside" ] || fail "the player's files outside the home: $outside"
named="$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /work -o -path "$home" \) -prune \
  -o -name '*plinkastrovenor*' -print 2>/dev/null || true)"
[ -z "$named" ] || fail "left after the purge: $named"
dangling="$(find "$home" -xtype l || true)"
[ -z "$dangling" ] || fail "dangling links in the player's home: $dangling"

if [ $failures -ne 0 ]; then
  echo "install test: $failures failure(s)" >&2
  exit 1
fi
echo "install test: installed, played as $player, purged; nothing left outside the home, no dangling link in it"
