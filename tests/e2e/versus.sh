#!/usr/bin/env bash
# Starts "Human vs Mole (1Player)" from the intro with keys under Xvfb,
# fights for some seconds with mouse motion and left-button punches, checks
# that the right button raises the guard (the glove in front of the face),
# keeps screenshots of the arena, and ends with Escape.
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

# The guard: the right button held raises the glove in front of the face,
# where it covers most of a box in the upper middle of the window with its
# red. Without the guard the glove hangs at the lower left and the box shows
# the arena (the opponent's red dress, should she stand there, covers well
# under half of it).
glove_share() {
  convert "$1" -crop "$((WIDTH * 3 / 20))x$((HEIGHT / 5))+$((X + WIDTH / 4))+$((Y + HEIGHT / 30))" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { t++; if ($3 > 150 && $4 < 70 && $5 < 70) n++ } END { printf "%d\n", 100 * n / t }'
}
PLAY_GLOVE=$(glove_share versus_play.png)
xdotool mousedown 3
GUARD_GLOVE=0
for i in $(seq 1 15); do
  import -window root versus_guard.png 2>/dev/null || fail "no guard screenshot"
  GUARD_GLOVE=$(glove_share versus_guard.png)
  [ "$GUARD_GLOVE" -ge 60 ] && break
done
xdotool mouseup 3
echo "glove in the guard's box: $PLAY_GLOVE% in play, $GUARD_GLOVE% with the guard"
[ "$GUARD_GLOVE" -ge 60 ] || fail "the right button did not raise the guard ($GUARD_GLOVE% of the box)"
kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended during the guard"; }

xdotool windowfocus --sync "$WIN" 2>/dev/null || true
quit_with_escape
grep -qF "KillGLWindow ended." ZOrizoro.wri || fail "no clean shutdown in the log"
echo "screenshots: $WORK/versus_play.png $WORK/versus_guard.png"
