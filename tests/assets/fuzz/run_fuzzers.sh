#!/bin/sh
# Builds the reader fuzzers with clang's libFuzzer (address and undefined
# sanitizers) and runs each for a bounded time.
#   tests/assets/fuzz/run_fuzzers.sh [seconds per fuzzer] [build folder]
set -eu
secs=${1:-20}
src=$(cd "$(dirname "$0")/../../.." && pwd)
out=${2:-$src/build/fuzz}
mkdir -p "$out"
cxx=${CXX_FUZZ:-clang++}
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$src/src $(sdl2-config --cflags)"
libs="$(sdl2-config --libs) -lGL -lGLU"
common="$src/src/assets/textures.cpp $src/src/assets/model.cpp $src/src/assets/model_draw.cpp $(ls "$src"/src/game/*.cpp) $src/src/core/geometry.cpp \
 $src/src/platform/bmp.cpp $src/src/platform/messagebox.cpp $src/src/core/log.cpp \
 $src/src/core/gamedata.cpp $src/src/core/ticks.cpp $src/src/core/state.cpp"
status=0
# The readers and what they use are compiled once, two at a time, and linked
# into every fuzzer.
rm -rf "$out/obj"
mkdir -p "$out/obj"
export cxx flags out
# shellcheck disable=SC2086
printf '%s\n' $common | xargs -P 2 -I{} sh -c \
  'o="$out/obj/$(echo "{}" | tr / _).o"; $cxx $flags -c "{}" -o "$o"' || exit 1
objs=$(ls "$out"/obj/*.o)
for f in model bmp targa raw; do
  # shellcheck disable=SC2086
  $cxx $flags "$src/tests/assets/fuzz/${f}_fuzz.cpp" $objs $libs -o "$out/${f}_fuzz"
  mkdir -p "$out/corpus_$f"
  echo "== $f: ${secs}s"
  ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=offscreen \
    "$out/${f}_fuzz" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 \
    -print_final_stats=0 -close_fd_mask=1 "$out/corpus_$f" 2>"$out/${f}.log" || { status=1; grep -v "^Reading" "$out/${f}.log" | tail -40; }
  grep -E "^Done|ERROR" "$out/${f}.log" | tail -2
done
exit $status
