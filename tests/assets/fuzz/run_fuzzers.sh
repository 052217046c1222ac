#!/bin/sh
# Builds the reader fuzzers (their own CMake configuration, clang's libFuzzer
# with the address and undefined sanitizers) and runs each for a bounded
# time, two at a time.
#   tests/assets/fuzz/run_fuzzers.sh [seconds per fuzzer] [build folder]
set -eu
secs=${1:-20}
src=$(cd "$(dirname "$0")/../../.." && pwd)
out=${2:-$src/build/fuzz}
case $out in /*) ;; *) out=$PWD/$out ;; esac
cxx=${CXX_FUZZ:-clang++}
mkdir -p "$out"
cmake -S "$src/tests/assets/fuzz" -B "$out" -DCMAKE_CXX_COMPILER="$cxx" >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
cmake --build "$out" -j 2 || exit 1

# One fuzzer: a bounded run on its own corpus; its log is kept beside it.
run_one() {
  f=$1
  mkdir -p "$out/corpus_$f"
  ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=offscreen \
    "$out/${f}_fuzz" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 \
    -print_final_stats=0 -close_fd_mask=1 "$out/corpus_$f" 2>"$out/${f}.log"
}

status=0
for pair in "model bmp" "targa raw"; do
  pids=""
  for f in $pair; do
    run_one "$f" &
    pids="$pids $!:$f"
  done
  for p in $pids; do
    f=${p#*:}
    echo "== $f: ${secs}s"
    if wait "${p%%:*}"; then
      grep -E "^Done|ERROR" "$out/${f}.log" | tail -2
    else
      status=1
      grep -v "^Reading" "$out/${f}.log" | tail -40
    fi
  done
done
exit $status
