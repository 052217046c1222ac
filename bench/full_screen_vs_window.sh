#!/usr/bin/env bash
# Full screen at a chosen size on a larger screen against a window of that
# size, the same whack game in both (bench/real_game.sh), unpaced (--fps 0),
# on one X screen size, alternating so both see the same machine:
#
#   bench/full_screen_vs_window.sh <runtime-folder> [rounds] [seconds] [screen] [chosen]
#
# Defaults: 3 rounds of 15 s each, a 1920x1080 screen, 1024x768 chosen.
# Prints each run's frames per second at the swap, the CPU time all the
# game's threads spent per frame (the main thread and the software
# rasteriser's; on a loaded machine the steadier measure of the work a frame
# takes), the game's own "Average FPS" and the load average, then the ratios
# of the means.
set -uo pipefail

RUNTIME=$(realpath "$1")
ROUNDS=${2:-3}
SECS=${3:-15}
SCREEN=${4:-1920x1080}
CHOSEN=${5:-1024x768}
HERE=$(dirname "$(realpath "$0")")
OUT=${TT_BENCH_OUT:-/tmp/tt_full_vs_window}
mkdir -p "$OUT"

run() { # kind round
  local kind=$1 round=$2 args="--fps 0"
  [ "$kind" = window ] && args="--windowed --fps 0"
  TT_SCREEN=$SCREEN TT_GAME_ARGS="$args" "$HERE/real_game.sh" "$RUNTIME" "$CHOSEN" "$SECS" "$OUT/$kind$round" \
    > "$OUT/$kind$round.txt" 2>&1
  local fps load avg frames cpu
  fps=$(sed -n 's/.* = \([0-9.]*\) fps;.*/\1/p' "$OUT/$kind$round.txt")
  frames=$(sed -n 's/.*: \([0-9]*\) frames in.*/\1/p' "$OUT/$kind$round.txt")
  cpu=$(awk -v s="$SECS" -v n="${frames:-0}" '/^  thread / { sub(/%.*/, "", $4); sum += $4 }
    END { if (n > 0) printf "%.1f", sum / 100 * s * 1000 / n; else print 0 }' "$OUT/$kind$round.txt")
  load=$(sed -n 's/^load average before \(.*\), after \(.*\)$/\1 -> \2/p' "$OUT/$kind$round.txt")
  avg=$(grep -o 'Average FPS: [0-9]*' "$OUT/$kind$round.txt" | tail -1 | grep -o '[0-9]*$')
  echo "$kind $round ${fps:-0} $cpu ${avg:--} $load" >> "$OUT/results.txt"
  printf '%-7s round %d: %5s fps at the swap, %5s ms CPU per frame, game "Average FPS" %s, load %s\n' "$kind" \
    "$round" "${fps:-?}" "$cpu" "${avg:--}" "$load"
}

rm -f "$OUT/results.txt"
echo "full screen on $SCREEN drawing $CHOSEN vs a $CHOSEN window on the same screen, --fps 0, $SECS s each"
for r in $(seq 1 "$ROUNDS"); do
  # Alternate which goes first, so a trend in the machine's load favours neither.
  if [ $((r % 2)) -eq 1 ]; then
    run full "$r"
    run window "$r"
  else
    run window "$r"
    run full "$r"
  fi
done
awk '{ s[$1] += $3; c[$1] += $4; n[$1]++ } END {
  f = s["full"] / n["full"]; w = s["window"] / n["window"]
  cf = c["full"] / n["full"]; cw = c["window"] / n["window"]
  printf "mean: full screen %.1f fps, window %.1f fps, ratio %.2f\n", f, w, (w > 0 ? f / w : 0)
  printf "mean CPU per frame: full screen %.1f ms, window %.1f ms; frame-rate ratio by CPU %.2f\n", cf, cw,
    (cf > 0 ? cw / cf : 0)
}' "$OUT/results.txt"
