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

status=0
for target in prefs_fuzz deployment_fuzz json_record_fuzz; do
  corpus="$repo/tests/engine/services/corpus/${target%_fuzz}"
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp "$corpus"/* "$work/$target/corpus/"
  rc=0
  TMPDIR="$work" "$repo/build/fuzz/tools/fuzz/$target" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" \
    >"$work/$target/log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$work/$target/log" >&2
    if ls "$work/$target"/artifacts/* >/dev/null 2>&1; then
      mkdir -p "$repo/build/fuzz/artifacts"
      cp "$work/$target"/artifacts/* "$repo/build/fuzz/artifacts/"
      echo "fuzz_json: failing inputs of $target kept in build/fuzz/artifacts/" >&2
    fi
    echo "fuzz_json: $target FAILED (exit $rc)" >&2
    status=$rc
    continue
  fi
  echo "fuzz_json: $target, $runs runs, no faults"
done
exit "$status"
