#!/usr/bin/env bash
# Starts a whack game from the intro with keys under Xvfb, plays it with
# mouse motion and clicks for some seconds, keeps a screenshot of the near
# view, and ends with Escape.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 800x600 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

start_game

press Return   # Start on the intro
sleep 1
# The overview lasts about a second of play; then walk forward and swing.
xdotool keydown Up; sleep 0.6; xdotool keyup Up
for i in $(seq 1 12); do
  xdotool mousemove_relative --sync -- $(( (i % 3 - 1) * 40 )) -15
  xdotool click 1
  sleep 0.25
done
kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended during play"; }
import -window root whack_play.png 2>/dev/null || fail "no screenshot"
MEAN=$(convert whack_play.png -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$MEAN" 'BEGIN { exit !(m > 0.1) }' || fail "play screen is dark ($MEAN)"

xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape   # held over a frame
for i in $(seq 1 300); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
if kill -0 $PID 2>/dev/null; then kill -9 $PID; fail "game did not end after Escape"; fi
wait $PID
STATUS=$?
[ $STATUS -eq 0 ] || { cat stderr.txt; fail "exit status $STATUS"; }
grep -qF "KillGLWindow ended." ZOrizoro.wri || fail "no clean shutdown in the log"
echo "screenshot: $WORK/whack_play.png"
