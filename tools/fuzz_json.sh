#!/usr/bin/env bash
# Builds the JSON fuzz targets (clang, libFuzzer) and runs each for a fixed number of
# inputs from a fixed seed, starting from a temporary copy of its seed corpus so that
# the inputs the fuzzer finds do not land in the repository:
#   prefs_fuzz        the player's settings file, through the real store
#   deployment_fuzz   the deployment settings file
#   json_record_fuzz  the JSON record reader (remote configuration)
#
#   tools/fuzz_json.sh            configure, build, run 5000 inputs per target
#   RUNS=200000 tools/fuzz_json.sh
#
# Exits non-zero when the build fails or a fuzzer finds a crash, a leak, undefined
# behaviour or a broken promise of the code under test.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${RUNS:-5000}"
cd "$repo"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target prefs_fuzz deployment_fuzz json_record_fuzz

work="$(mktemp -d "${TMPDIR:-/tmp}/fuzz_json.XXXXXX")"
trap 'rm -rf "$work"' EXIT

. "$repo/tools/fuzz_common.sh"
status=0
for target in prefs_fuzz deployment_fuzz json_record_fuzz; do
  fuzz_run "fuzz_json: $target" "$repo/build/fuzz/tools/fuzz/$target" \
    "$repo/tests/engine/services/corpus/${target%_fuzz}" "$runs" "$work/$target" || status=$?
done
exit "$status"
