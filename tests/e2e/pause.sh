#!/usr/bin/env bash
# Pauses a whack game with P under Xvfb: the picture stands still with
# "Paused" over it (two screenshots 2 s apart are identical, the head-up
# display's clock included), and P again lets play go on. M mutes, and the
# data file keeps it.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 800x600 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

start_game
grep -qE "audio device opened|no audio device opened" ZOrizoro.wri || fail "the log does not name the audio device"

press Return   # Start on the intro
# The garden's sky lights the upper left corner; the intro leaves it black.
wait_for_region above 0.02 $X $Y 100 50 60 || fail "the game did not start: the corner stayed black"
xdotool keydown Up; sleep 0.6; xdotool keyup Up
import -window root playing.png 2>/dev/null || fail "no screenshot"

press p
wait_for_text ZOrizoro.wri "Paused" 10 || fail "no pause in the log"
# The paused picture, once two screenshots in a row agree.
import -window root paused_a.png 2>/dev/null || fail "no screenshot"
for i in $(seq 1 20); do
  import -window root paused_next.png 2>/dev/null || fail "no screenshot"
  [ "$(compare -metric AE paused_a.png paused_next.png null: 2>&1)" = "0" ] && break
  mv paused_next.png paused_a.png
done
# Keys and the mouse do nothing while paused.
xdotool keydown Up; sleep 0.5; xdotool keyup Up
xdotool mousemove_relative --sync -- 40 -15
xdotool click 1
sleep 1.5
import -window root paused_b.png 2>/dev/null || fail "no screenshot"
kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended while paused"; }

DIFF=$(compare -metric AE paused_a.png paused_b.png null: 2>&1)
[ "$DIFF" = "0" ] || fail "the paused picture changed ($DIFF pixels differ)"

crop="${WIDTH}x${HEIGHT}+${X}+${Y}"
mean() { convert "$1" -crop "$crop" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# The word: bright glyphs in the middle, where the dimmed picture has
# nothing that bright (the six letters light about 160 pixels in the
# default window).
WHITE=$(convert paused_a.png -crop "$((WIDTH / 2))x$((HEIGHT / 4))+$((X + WIDTH / 4))+$((Y + HEIGHT * 3 / 8))" +repage \
  -colorspace Gray -threshold 75% -format '%[fx:mean*w*h]' info:)
awk -v n="$WHITE" 'BEGIN { exit !(n > 100) }' || fail "no \"Paused\" in the middle of the screen ($WHITE bright pixels)"
WHITE_PLAY=$(convert paused_a.png -colorspace Gray -threshold 75% -format '%[fx:mean*w*h]' info:)
awk -v a="$WHITE_PLAY" -v b="$WHITE" 'BEGIN { exit !(a - b < 50) }' || fail "bright pixels outside the word ($WHITE_PLAY)"
PLAY_MEAN=$(mean playing.png)
PAUSED_MEAN=$(mean paused_a.png)
awk -v p="$PLAY_MEAN" -v q="$PAUSED_MEAN" 'BEGIN { exit !(q < p * 0.8) }' \
  || fail "the paused picture is not dimmed ($PLAY_MEAN -> $PAUSED_MEAN)"

press p
wait_for_text ZOrizoro.wri "Resumed" 10 || fail "no resume in the log"
wait_for_picture_change paused_b.png resumed.png 10 || fail "the picture still stands after P again"
RESUMED_MEAN=$(mean resumed.png)
awk -v p="$PAUSED_MEAN" -v q="$RESUMED_MEAN" 'BEGIN { exit !(q > p * 1.2) }' \
  || fail "the resumed picture is still dimmed ($PAUSED_MEAN -> $RESUMED_MEAN)"

press m
wait_for_int32 data/gstq.bmp 292 1 10 || fail "M did not store the mute"
[ "$(int32_at data/gstq.bmp 280)" = "826560083" ] || fail "no sound settings marker"

quit_with_escape
echo "screenshots: $WORK/playing.png paused_a.png paused_b.png resumed.png"
