#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test. The music tools
# (abcmidi, fluidsynth and its General MIDI sound font, the Vorbis encoder) serve the
# build only: it renders the music to Ogg Vorbis files, which is all the game plays.
# xvfb gives the windowed benchmarks a display where there is none; desktop-file-utils
# and appstream check the package's desktop entry and metadata; debootstrap makes the clean
# Debian system that the package is installed on.
# Idempotent: packages already present are skipped, and nothing is fetched when
# everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libpugixml-dev zlib1g-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  abcmidi fluidsynth fluid-soundfont-gm libvorbis-dev
  xvfb
  desktop-file-utils appstream debootstrap
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
