#!/bin/sh
# Builds the reader fuzzers (clang's libFuzzer, in the sanitizer build: the
# address and undefined sanitizers), seeds each corpus from the generated
# content and synthetic small files, and runs every fuzzer for a bounded
# time, FUZZ_JOBS (2) at a time. Prints one line per fuzzer: executions,
# executions per second, coverage at start and end, and the status; a crash
# fails the run and leaves its input as fuzz/crash-<fuzzer>-*.
#   tests/assets/fuzz/run_fuzzers.sh [seconds per fuzzer] [sanitizer build folder]
# The folder (default build/asan) is configured with the asan preset if it
# is not yet. 0 seconds only builds.
# FUZZ_CONTENT names the content folder (default build/release/game);
# FUZZERS picks a subset ("bmp wave").
set -eu
secs=${1:-20}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../.." && pwd)
build=${2:-$src/build/asan}
case $build in /*) ;; *) build=$PWD/$build ;; esac
out=$build/fuzz
content=${FUZZ_CONTENT:-$src/build/release/game}
jobs=${FUZZ_JOBS:-2}
fuzzers=${FUZZERS:-"model keyframe bmp targa raw wave gamedata recording"}
if ! grep -qs '^TT_BUILD_FUZZERS:BOOL=ON' "$build/CMakeCache.txt"; then
  mkdir -p "$build"
  (cd "$src" && cmake --preset asan -B "$build" -DTT_BUILD_FUZZERS=ON) >"$build/fuzz_configure.log" 2>&1 ||
    { cat "$build/fuzz_configure.log"; exit 1; }
fi
cmake --build "$build" --target fuzzers -j 2 || exit 1
[ "$secs" = 0 ] && exit 0

# The leak checker's report of third-party leaks is not ours to fix.
export LSAN_OPTIONS="suppressions=$src/tests/lsan.supp:print_suppressions=0"

# Seeds are rewritten every run (cheap, deterministic); what the fuzzers
# found earlier stays in the corpus beside them.
[ -d "$content" ] || echo "no content folder $content: synthetic seeds only"
"$out/fuzz_seeds" "$out" "$content" "$src/tests/replays"

run_one() {
  f=$1
  mkdir -p "$out/corpus_$f"
  # A small quarantine and no malloc fill: fresh pages for every input cost
  # more than the decoding (a use after free is still caught within 16 MB).
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:max_malloc_fill_size=0 \
    "$out/${f}_fuzz" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 -timeout=25 \
    -dict="$here/dict/$f.dict" -artifact_prefix="$out/crash-$f-" \
    -print_final_stats=1 -close_fd_mask=1 "$out/corpus_$f" 2>"$out/${f}.log"
}

# One line from a run's log: executions, rate, coverage start -> end.
summary() {
  log=$1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  start=$(grep -m1 -E '^#[0-9]+[[:space:]]+INITED' "$log" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  end=$(grep -E '^#[0-9]+[[:space:]].*cov: ' "$log" | tail -1 | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  printf '%s executions, %s/s, coverage %s -> %s' "${runs:-?}" "${rate:-?}" "${start:-?}" "${end:-?}"
}

status=0
set -- $fuzzers
while [ $# -gt 0 ]; do
  batch=""
  i=0
  while [ $# -gt 0 ] && [ $i -lt "$jobs" ]; do
    run_one "$1" &
    batch="$batch $!:$1"
    shift
    i=$((i + 1))
  done
  for p in $batch; do
    f=${p#*:}
    if wait "${p%%:*}"; then
      echo "== $f (${secs}s): $(summary "$out/$f.log"), no crash"
    else
      status=1
      echo "== $f (${secs}s): FAILED: $(summary "$out/$f.log")"
      grep -v "^Reading\|^#" "$out/${f}.log" | tail -40
    fi
  done
done
exit $status
