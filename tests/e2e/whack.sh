#!/usr/bin/env bash
# Starts a whack game from the intro with keys under Xvfb, checks that the
# button swings the hammer down into view, walks forward and plays with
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

# Red pixels of the hammer's band in the bottom middle of the window, where
# the swung hammer comes down over the head-up display; none there at rest.
hammer_pixels() {
  import -window root -crop "$((WIDTH * 3 / 10))x$((HEIGHT * 3 / 20))+$((X + WIDTH * 7 / 20))+$((Y + HEIGHT * 17 / 20))" \
    +repage "$1" 2>/dev/null || fail "no screenshot"
  convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 > 90 && $4 < 50 && $5 < 50 { n++ } END { print n + 0 }'
}

press Return   # Start on the intro
# The garden's sky lights the upper left corner; the intro leaves it black.
wait_for_region above 0.02 $X $Y 100 50 60 || fail "the game did not start: the corner stayed black"
# The button held swings the hammer down into view, again and again. The
# first second of a game shows the garden from afar and holds the player
# still; Up then walks to the near view.
REST=$(hammer_pixels rest.png)
[ "$REST" -lt 50 ] || fail "hammer-red pixels at rest ($REST)"
xdotool mousedown 1
SWUNG=0
for i in $(seq 1 30); do
  SWUNG=$(hammer_pixels swing.png)
  [ "$SWUNG" -gt 300 ] && break
  xdotool keydown Up; sleep 0.2; xdotool keyup Up
done
xdotool mouseup 1
echo "hammer-red pixels at rest $REST, swinging $SWUNG"
[ "$SWUNG" -gt 300 ] || fail "no hammer came down with the button held ($SWUNG red pixels)"

# Then swing, aiming about.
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
quit_with_escape
grep -qF "KillGLWindow ended." ZOrizoro.wri || fail "no clean shutdown in the log"
echo "screenshot: $WORK/whack_play.png"
