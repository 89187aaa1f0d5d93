#!/usr/bin/env bash
# Builds the map-reader fuzz target (clang, libFuzzer) and runs it for a fixed number of
# inputs from a fixed seed, starting from a temporary copy of the seed corpus so that the
# inputs the fuzzer finds do not land in the repository.
#
#   tools/fuzz_tmx.sh            configure, build, run 20000 inputs
#   RUNS=200000 tools/fuzz_tmx.sh
#
# Exits non-zero when the build fails or the fuzzer finds a crash, a leak, undefined
# behaviour or a broken promise of the reader (the target checks its results).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${RUNS:-20000}"
cd "$repo"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target tmx_fuzz

work="$(mktemp -d "${TMPDIR:-/tmp}/fuzz_tmx.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
cp "$repo"/tests/engine/tmx/corpus/* "$work/corpus/"

status=0
"$repo/build/fuzz/engine/tmx/tmx_fuzz" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/" "$work/corpus" \
  >"$work/log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log" >&2
  if ls "$work"/artifacts/* >/dev/null 2>&1; then
    mkdir -p "$repo/build/fuzz/artifacts"
    cp "$work"/artifacts/* "$repo/build/fuzz/artifacts/"
    echo "fuzz_tmx: failing inputs kept in build/fuzz/artifacts/" >&2
  fi
  echo "fuzz_tmx: FAILED (exit $status)" >&2
  exit "$status"
fi
grep -E '^#[0-9]+.*DONE' "$work/log" || tail -n 1 "$work/log"
echo "fuzz_tmx: $runs runs, no faults"
