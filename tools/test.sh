#!/usr/bin/env bash
# Installs what is missing, builds the sanitized tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

status=0
ctest --preset asan -j "$jobs" --timeout 600 || status=1
bash tools/fuzz_tmx.sh || { echo "tmx fuzz run failed"; status=1; }
bash tools/fuzz_json.sh || { echo "json fuzz run failed"; status=1; }
bash tools/package_test.sh || { echo "package check failed"; status=1; }
# About a minute; skips itself without root or the Debian mirror (PACKAGE_INSTALL_TEST=0 too).
deb=$(ls -t build/release/platformer_*.deb 2>/dev/null | head -1 || true)
if [ -n "$deb" ]; then
  bash tools/package_install_test.sh "$deb" || { echo "package install test failed"; status=1; }
fi
python3 tools/soak.py --seconds 20 --run-seconds 30 || { echo "soak run found faults"; status=1; }
exit $status
