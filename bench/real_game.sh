#!/usr/bin/env bash
# The real game as a player runs it, measured from outside: started full
# screen in its own X server (Xvfb) at the given size, a whack game started
# from the intro with keys and played with mouse motion and clicks, then
#   - frames per second, counted at the buffer swap (a preloaded counter
#     wraps SDL_GL_SwapWindow and keeps the count with the main thread's CPU
#     time at each swap),
#   - the main thread's CPU milliseconds per frame over the window,
#   - every thread's share of a core over the window (/proc),
#   - the game's own "Average FPS" line from its log,
#   - the spread of the intervals between swaps (median, 99th percentile,
#     longest),
# and a screenshot. Load average printed with the figures.
#
#   bench/real_game.sh <runtime-folder> [WxH] [seconds] [out-folder] [perf]
#
# TT_GAME_ARGS adds options to the game's command line (for example
# "--fps 0", or "--windowed --size 320x240" for a small window on a larger
# screen); TT_SCREEN sets the X screen's size (default: WxH).
#
# With a fifth argument "perf", the window is also recorded with
# `perf record -g` on the game (perf.data in the out folder).
set -uo pipefail

RUNTIME=$(realpath "$1")
SIZE=${2:-1024x768}
SECONDS_MEASURED=${3:-10}
OUT=$(realpath -m "${4:-/tmp/tt_real_game}")
PERF=${5:-}
W=${SIZE%x*}
H=${SIZE#*x}

rm -rf "$OUT"
mkdir -p "$OUT/run"
cp -a "$RUNTIME/." "$OUT/run/"
rm -f "$OUT/run/ZOrizoro.wri" "$OUT/run/data/gstq.bmp"

# The swap counter: the count, the main thread's CPU time and the wall time
# of the latest swap, rewritten in place (fixed width, no allocation).
cat > "$OUT/swapcount.c" << 'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
static int fd = -2, times = -2;
static unsigned long long count;
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (fd == -2) {
        const char* path = getenv("TT_SWAP_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (times == -2) {
        const char* path = getenv("TT_SWAP_TIMES");
        times = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (fd < 0) return;
    struct timespec cpu, wall;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    clock_gettime(CLOCK_MONOTONIC, &wall);
    if (times >= 0) {
        char stamp[32];
        int k = snprintf(stamp, sizeof stamp, "%llu\n",
                         (unsigned long long)wall.tv_sec * 1000000000ull + (unsigned long long)wall.tv_nsec);
        if (k > 0) write(times, stamp, (size_t)k);
    }
    char line[64];
    ++count;
    int n = snprintf(line, sizeof line, "%12llu %16llu %16llu\n", count,
                     (unsigned long long)cpu.tv_sec * 1000000000ull + (unsigned long long)cpu.tv_nsec,
                     (unsigned long long)wall.tv_sec * 1000000000ull + (unsigned long long)wall.tv_nsec);
    if (n > 0) pwrite(fd, line, (size_t)n, 0);
}
EOF
gcc -O2 -shared -fPIC -o "$OUT/swapcount.so" "$OUT/swapcount.c" -ldl || exit 1

DISPLAY_NUM=$((40 + RANDOM % 400))
while [ -e "/tmp/.X${DISPLAY_NUM}-lock" ]; do DISPLAY_NUM=$((40 + RANDOM % 400)); done
Xvfb ":$DISPLAY_NUM" -screen 0 "${TT_SCREEN:-${W}x${H}}x24" -ardelay 100000 -arinterval 100000 > "$OUT/xvfb.txt" 2>&1 &
XVFB=$!
export DISPLAY=":$DISPLAY_NUM"
cleanup() {
  [ -n "${GAME:-}" ] && kill "$GAME" 2> /dev/null
  kill "$XVFB" 2> /dev/null
}
trap cleanup EXIT
sleep 1

cd "$OUT/run"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086  # the extra options split on purpose
TT_SWAP_LOG="$OUT/swaps.txt" TT_SWAP_TIMES="$OUT/swap_times.txt" LD_PRELOAD="$OUT/swapcount.so" \
  ./tunnelthump --size "$SIZE" ${TT_GAME_ARGS:-} > stdout.txt 2> stderr.txt &
GAME=$!
for i in $(seq 1 1200); do
  grep -qF "animations laoded: 6" ZOrizoro.wri 2> /dev/null && break
  sleep 0.1
done
grep -qF "animations laoded: 6" ZOrizoro.wri || { cat stderr.txt; echo "start-up did not finish"; exit 1; }
sleep 0.5
WIN=$(xdotool search --sync --onlyvisible --name '^Tunnelthump$' | head -1)
xdotool windowfocus --sync "$WIN" 2> /dev/null || true

press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.2; }
press Return # Start on the intro: "New Game" shows until the first hit
sleep 1
xdotool keydown Up
sleep 0.6
xdotool keyup Up

# Plays in the background: the cross swept about, a click now and then.
(
  i=0
  while kill -0 "$GAME" 2> /dev/null; do
    xdotool mousemove_relative -- $(((i % 3 - 1) * 30)) $(((i % 5) - 2)) 2> /dev/null
    [ $((i % 4)) -eq 0 ] && xdotool click 1 2> /dev/null
    i=$((i + 1))
    sleep 0.25
  done
) &
PLAYER=$!

threads() {
  for t in /proc/"$GAME"/task/*; do
    read -r -a f < "$t/stat"
    # utime + stime (fields 14, 15) in clock ticks, minor faults (field 10);
    # the name in field 2
    echo "$(basename "$t") ${f[1]} $((f[13] + f[14])) ${f[9]}"
  done
}
sleep 2
LOAD0=$(cut -d' ' -f1-3 /proc/loadavg)
threads > "$OUT/threads0.txt"
read -r N0 C0 T0 < "$OUT/swaps.txt"
if [ "$PERF" = perf ]; then
  perf record -g -o "$OUT/perf.data" -p "$GAME" -- sleep "$SECONDS_MEASURED" > "$OUT/perf.txt" 2>&1
else
  sleep "$SECONDS_MEASURED"
fi
read -r N1 C1 T1 < "$OUT/swaps.txt"
threads > "$OUT/threads1.txt"
LOAD1=$(cut -d' ' -f1-3 /proc/loadavg)
import -window root "$OUT/screen.png" 2> /dev/null

HZ=$(getconf CLK_TCK)
awk -v n0="$N0" -v n1="$N1" -v c0="$C0" -v c1="$C1" -v t0="$T0" -v t1="$T1" -v size="$SIZE" \
  -v l0="$LOAD0" -v l1="$LOAD1" 'BEGIN {
  frames = n1 - n0; wall = (t1 - t0) / 1e9
  printf "real game %s: %d frames in %.2f s = %.1f fps; main thread %.2f ms CPU per frame (%.0f%% of a core)\n",
    size, frames, wall, frames / wall, (c1 - c0) / 1e6 / frames, (c1 - c0) / (t1 - t0) * 100
  printf "load average before %s, after %s\n", l0, l1
}'
# The intervals between the swaps of the measured window.
awk -v t0="$T0" -v t1="$T1" '$1 >= t0 && $1 <= t1 { if (last) print ($1 - last) / 1e6; last = $1 }' \
  "$OUT/swap_times.txt" | sort -n > "$OUT/intervals.txt"
awk '{ v[NR] = $1 } END {
  if (NR == 0) exit
  i99 = int(NR * 0.99); if (i99 < 1) i99 = 1
  printf "frame intervals: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms (%d intervals)\n",
    v[int((NR + 1) / 2)], v[i99], v[NR], NR
}' "$OUT/intervals.txt"
join <(sort "$OUT/threads0.txt") <(sort "$OUT/threads1.txt") |
  awk -v hz="$HZ" -v s="$SECONDS_MEASURED" -v frames="$((N1 - N0))" '{
    d = ($6 - $3) / hz
    if (d > 0.05) printf "  thread %s %s: %.0f%% of a core, %.0f minor page faults per frame\n", $1, $2, d / s * 100, ($7 - $4) / frames
  }'
grep -F "Average FPS" ZOrizoro.wri || echo "(no Average FPS line in the log yet)"

kill "$PLAYER" 2> /dev/null
xdotool keydown Escape
sleep 0.5
xdotool keyup Escape
for i in $(seq 1 100); do kill -0 "$GAME" 2> /dev/null || break; sleep 0.1; done
kill "$GAME" 2> /dev/null
GAME=
grep -F "Average FPS" ZOrizoro.wri > /dev/null || true
echo "screenshot: $OUT/screen.png; log: $OUT/run/ZOrizoro.wri"
