#!/usr/bin/env bash
# Installs the game's Debian package on a clean Debian 12 system and plays a level from it.
#
# Makes a minimal Debian 12 (bookworm) chroot with debootstrap in a temporary folder,
# installs the built package there with dpkg -i (apt-get -f brings its dependencies),
# plays level 1's replay headless as an ordinary user from the installed layout, and
# checks the installed desktop entry and AppStream metadata with the validators of that
# system.
#
#   tools/package_install_test.sh [PACKAGE.deb]
#
# Without an argument it builds the package as tools/package_test.sh does. It needs root
# (debootstrap, chroot, mounting /proc) and the Debian mirror over the network: without
# either it says so in one line starting "package install test: skipped" and exits 0, so it
# never fails a run for want of network (also when the mirror fails, or is caught in a sync,
# while the clean system is made or packages are fetched; a package that cannot be
# installed from a working mirror fails). PACKAGE_INSTALL_TEST=0 skips it. The mirror is debootstrap's default unless
# DEBIAN_MIRROR names another. Downloaded packages are kept in
# ${XDG_CACHE_HOME:-~/.cache}/platformer-package-test, so later runs fetch only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=bookworm
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

skip() {
  echo "package install test: skipped: $*"
  exit 0
}

[ "${PACKAGE_INSTALL_TEST:-1}" != 0 ] || skip "PACKAGE_INSTALL_TEST=0"
[ "$(id -u)" -eq 0 ] || skip "needs root (debootstrap, chroot and mounting /proc)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (tools/setup.sh installs it)"
fetch_ok() {
  if command -v curl >/dev/null; then
    curl -fsS --max-time 15 -o /dev/null "$1"
  elif command -v wget >/dev/null; then
    wget -q -T 15 -t 1 -O /dev/null "$1"
  else
    return 1
  fi
}
fetch_ok "$mirror/dists/$suite/Release" 2>/dev/null || skip "the Debian mirror cannot be reached"

started=$SECONDS
if [ $# -ge 1 ]; then
  deb=$1
else
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target game game_icons >/dev/null
  (cd build/release && cpack -G DEB >/dev/null)
  deb=$(ls -t build/release/platformer_*.deb | head -1)
fi
[ -f "$deb" ] || { echo "package install test: no package file $deb" >&2; exit 1; }
echo "package install test: package $deb"

cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/platformer-package-test
mkdir -p "$cache"
root=$(mktemp -d "${TMPDIR:-/tmp}/platformer-chroot.XXXXXX")
chmod 0755 "$root"  # the player inside must reach its files
log=$(mktemp "${TMPDIR:-/tmp}/platformer-chroot-log.XXXXXX")
cleanup() {
  # Unmount before removing, or rm would reach into the host's /proc and /dev.
  for m in proc dev; do
    if mountpoint -q "$root/$m" 2>/dev/null; then umount -l "$root/$m" || true; fi
  done
  if ! grep -q " $root/" /proc/mounts; then rm -rf --one-file-system "$root"; fi
  rm -f "$log"
}
# A step that fails shows what its tools said; one that works keeps quiet.
failed() {
  tail -30 "$log" >&2
  echo "package install test: $*" >&2
  exit 1
}
# A step that failed for want of the mirror skips the test; any other failure fails it.
failed_or_offline() {
  if grep -qiE "Failed to fetch|Temporary failure|Could not (resolve|connect)|Connection (failed|timed out|refused)|Unable to connect|Network is unreachable|No route to host|Couldn't download|Failed getting release|Hash Sum mismatch|unexpected size|Mirror sync in progress" "$log"; then
    tail -5 "$log" >&2
    skip "the Debian mirror failed while $1"
  fi
  failed "$2"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step=$SECONDS
debootstrap --variant=minbase --cache-dir="$cache" "$suite" "$root" "$mirror" >"$log" 2>&1 ||
  failed_or_offline "the clean system was made" "debootstrap failed"
echo "package install test: clean $suite system made in $((SECONDS - step)) s"

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
install -m 0644 "$deb" "$root/tmp/platformer.deb"
cp assets/maps/replays/level01.txt "$root/tmp/level01.txt"
chmod 0644 "$root/tmp/level01.txt"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# No services start inside, and apt downloads as root (its sandbox user cannot write here).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 0755 "$root/usr/sbin/policy-rc.d"
echo 'APT::Sandbox::User "root";' >"$root/etc/apt/apt.conf.d/99package-test"

step=$SECONDS
in_root apt-get update -qq >"$log" 2>&1 ||
  failed_or_offline "its package lists were fetched" "apt-get update failed inside the clean system"
# dpkg -i alone fails on a clean system (its libraries are missing); apt-get -f then
# installs them and finishes configuring the package.
if in_root dpkg -i /tmp/platformer.deb >"$log" 2>&1; then
  echo "package install test: dpkg -i needed nothing more"
else
  in_root apt-get -f install -y -qq --no-install-recommends >"$log" 2>&1 ||
    failed_or_offline "the package's dependencies were fetched" "apt-get -f install failed"
fi
in_root dpkg-query -W -f='${Status}\n' platformer 2>"$log" | grep -q 'install ok installed' ||
  failed "the package is not installed"
echo "package install test: installed with its dependencies in $((SECONDS - step)) s"

# The validators of the clean system, on the files where the package put them.
in_root apt-get install -y -qq --no-install-recommends desktop-file-utils appstream >"$log" 2>&1 ||
  failed_or_offline "the validators were fetched" "the validators cannot be installed"
in_root desktop-file-validate /usr/share/applications/platformer.desktop >"$log" 2>&1 ||
  failed "desktop-file-validate refuses the installed desktop entry"
in_root sh -c 'appstreamcli validate --no-net --pedantic /usr/share/metainfo/*.metainfo.xml' >"$log" 2>&1 ||
  failed "appstreamcli refuses the installed metadata"
echo "package install test: desktop entry and AppStream metadata valid"

# An ordinary player, with a home and no settings of his own yet.
in_root useradd -m player
out=$(chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin \
  platformer --headless --level 1 --input /tmp/level01.txt)
python3 - "$out" <<'PY'
import json, sys
j = json.loads(sys.argv[1])
assert j["scene"] == "GameScene", j["scene"]
assert j["player"]["finished"], "the replay did not reach the flag from the installed package"
assert j["stars"] == 3, j["stars"]
PY
echo "package install test: level 1 played to the flag with 3 stars from the installed package"
# A headless run keeps its settings and progress in a temporary folder of its own.
for f in .config .local; do
  [ ! -e "$root/home/player/$f" ] || failed "a headless run wrote into the player's ~/$f"
done
version=$(in_root platformer --version)
echo "package install test: $version passed in $((SECONDS - started)) s"
