#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Extra arguments go
# to the game, e.g. tools/play.sh --headless --level 1.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target game
exec ./build/release/game/game "$@"
