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
. "$repo/tools/fuzz_common.sh"
fuzz_run fuzz_tmx "$repo/build/fuzz/engine/tmx/tmx_fuzz" "$repo/tests/engine/tmx/corpus" "$runs" "$work"
