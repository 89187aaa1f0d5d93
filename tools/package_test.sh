#!/usr/bin/env bash
# Builds the Debian package from the release build, checks its desktop entry and its
# AppStream metadata, unpacks it into an empty folder and plays level 1 headless from the
# installed layout (the game finds its data beside its binary there).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target game game_icons >/dev/null
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls -t build/release/platformer_*.deb | head -1)
echo "package: $deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/platformer.desktop"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null
for size in 32 48 64 128 256; do
  test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/platformer.png"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2-mixer-2.0-0

# The package's files only: a copy of the level's replay outside the source tree.
cp assets/maps/replays/level01.txt "$root/replay.txt"
out=$("$root/usr/bin/platformer" --headless --level 1 --input "$root/replay.txt" --prefs-dir "$root/prefs")
python3 - "$out" <<'PY'
import json, sys
j = json.loads(sys.argv[1])
assert j["scene"] == "GameScene", j["scene"]
assert j["player"]["finished"], "the replay did not reach the flag from the installed layout"
assert j["stars"] == 3, j["stars"]
print("installed layout: level 1 played to the flag with 3 stars")
PY
"$root/usr/bin/platformer" --version
