#!/usr/bin/env bash
# Draws every level map of assets/maps as one picture through the game's own drawing
# (docs/levels/levelNN.png, 16 pixels per tile) and a contact sheet per world of 20
# levels (docs/levels/worldN.png). Run it after changing a level and commit the pictures.
#
#   tools/levels/map_pictures.sh [BUILD_DIR]     # default: build/release, else build/asan
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
build="${1:-}"
if [ -z "$build" ]; then
  if [ -d build/release ]; then build=build/release; else build=build/asan; fi
fi
cmake --build "$build" --target game mapsheet >/dev/null
game="$build/game/game"
sheet="$build/tools/mapsheet"
out=docs/levels
mkdir -p "$out"
rm -f "$out"/level*.png "$out"/world*.png

declare -A worlds=()
for map in assets/maps/level[0-9][0-9].tmx; do
  [ -e "$map" ] || continue
  name="$(basename "$map" .tmx)"
  n=$((10#${name#level}))
  "$game" --map "$map" --level "$n" --map-picture "$out/$name.png" >/dev/null
  w=$(( (n - 1) / 20 + 1 ))
  worlds[$w]="${worlds[$w]:-} $out/$name.png"
  echo "$out/$name.png"
done
for w in "${!worlds[@]}"; do
  # shellcheck disable=SC2086
  "$sheet" "$out/world$w.png" "World $w" 0.5 ${worlds[$w]}
  echo "$out/world$w.png"
done
