#!/usr/bin/env bash
# Starts "Human vs Mole (1Player)" from the intro with keys under Xvfb,
# fights for some seconds with mouse motion, left-button punches and the
# right-button guard, keeps screenshots of the arena, and ends with Escape.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 800x600 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

start_game

# Game type row: Vivi Zidar & Battle -> (no battle) -> Human vs Mole (1Player).
press Down Right Right Up Return
# The intro is black around its texts; the arena fills the window.
wait_for_region above 0.1 $X $Y $WIDTH $HEIGHT 60 || fail "no fight screen after Return"
sleep 0.5
mean_of() {
  convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -format '%[fx:mean]' info:
}
# Punches with the arm stretched out, turning a little between them.
for i in $(seq 1 10); do
  xdotool mousemove_relative --sync -- $(( (i % 3 - 1) * 30 )) -20
  xdotool click 1
  sleep 0.3
done
kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended during the fight"; }
import -window root versus_play.png 2>/dev/null || fail "no screenshot"
MEAN=$(mean_of versus_play.png)
awk -v m="$MEAN" 'BEGIN { exit !(m > 0.1) }' || fail "fight screen is dark ($MEAN)"

# The guard: the right button held for a while.
xdotool mousedown 3
sleep 1.0
import -window root versus_guard.png 2>/dev/null || fail "no guard screenshot"
xdotool mouseup 3
sleep 0.5
kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended during the guard"; }
cmp -s versus_play.png versus_guard.png && fail "the picture did not change"

xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape   # held over a frame
for i in $(seq 1 300); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
if kill -0 $PID 2>/dev/null; then kill -9 $PID; fail "game did not end after Escape"; fi
wait $PID
STATUS=$?
[ $STATUS -eq 0 ] || { cat stderr.txt; fail "exit status $STATUS"; }
grep -qF "KillGLWindow ended." ZOrizoro.wri || fail "no clean shutdown in the log"
echo "screenshots: $WORK/versus_play.png $WORK/versus_guard.png"
