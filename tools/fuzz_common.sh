# Shared by the fuzz scripts: runs one libFuzzer target for a fixed number of inputs from
# a fixed seed, on a temporary copy of its seed corpus, and keeps the failing inputs.
#
#   fuzz_run TAG BINARY CORPUS_DIR RUNS WORK_DIR
#
# Prints "TAG: RUNS runs, no faults" or the end of the fuzzer's log; returns its status.
fuzz_run() {
  local tag="$1" binary="$2" corpus="$3" runs="$4" work="$5"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$corpus"/* "$work/corpus/"
  local status=0
  TMPDIR="$work" "$binary" -runs="$runs" -seed=1 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log" >&2
    if ls "$work"/artifacts/* >/dev/null 2>&1; then
      mkdir -p "$repo/build/fuzz/artifacts"
      cp "$work"/artifacts/* "$repo/build/fuzz/artifacts/"
      echo "$tag: failing inputs kept in build/fuzz/artifacts/" >&2
    fi
    echo "$tag: FAILED (exit $status)" >&2
    return "$status"
  fi
  grep -E '^#[0-9]+.*DONE' "$work/log" || tail -n 1 "$work/log"
  echo "$tag: $runs runs, no faults"
}
