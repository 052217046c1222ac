#!/usr/bin/env bash
# Plays the menus of the real game under Xvfb: checks the intro's layout on a
# screenshot, goes to the options, turns reflection off and picks a larger
# resolution, leaves with Escape, and checks the data file and the log. A
# second start must read the stored size and reflection back.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")
[ -d "$WORK/data" ] || fail "runtime folder has no data/ folder"

# A screen of the first window's size, so the full-screen frame is the
# window and the screenshot boxes below are exact.
in_own_xvfb 800x600 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy

PID=
keys() { press "$@"; sleep 0.2; }

# Mean brightness (0..1) of a region of the screenshot given as fractions of
# the window: x0 y0 x1 y1, y measured from the top.
region_mean() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  local w=$(( (x1 - x0) )) h=$(( (y1 - y0) ))
  convert intro.png -crop "${w}x${h}+$((WX + x0))+$((WY + y0))" +repage -colorspace Gray \
    -format '%[fx:mean]' info:
}
lit() { awk -v m="$1" 'BEGIN { exit !(m > 0.02) }'; }
dark() { awk -v m="$1" 'BEGIN { exit !(m < 0.005) }'; }

# --- First run: fresh data file, window 800 x 600.
start_game
WX=$X; WY=$Y; WW=$WIDTH; WH=$HEIGHT
[ "$WW" -eq 800 ] && [ "$WH" -eq 600 ] || fail "first window is ${WW}x${WH}, not 800x600"
# The intro once its face picture shows.
wait_for_region above 0.02 $((WX + 357)) $((WY + 285)) 38 38 30 || fail "intro: no face picture"
import -window root intro.png 2>/dev/null || fail "no screenshot"

# Loose layout check (pixel boxes of the 800 x 600 intro): title, row-label
# pictures and face picture are drawn; the corners and the empty lower right
# stay black.
lit "$(region_mean 180 90 540 155)" || fail "intro: no title"
lit "$(region_mean 190 230 320 370)" || fail "intro: no upper row labels"
lit "$(region_mean 190 370 320 500)" || fail "intro: no lower row labels"
lit "$(region_mean 357 285 395 323)" || fail "intro: no face picture"
dark "$(region_mean 0 0 120 60)" || fail "intro: upper left corner not black"
dark "$(region_mean 680 540 800 600)" || fail "intro: lower right corner not black"

keys Down Down Down Down Return   # Options
keys Right                        # reflection off
keys Down Right                   # 800x600 -> 1024x768
wait_for_int32 data/gstq.bmp 24 1024 10 || fail "the larger resolution was not stored"
quit_with_escape

DATA=data/gstq.bmp
[ "$(stat -c %s $DATA)" -eq 312 ] || fail "data file is not 312 bytes"
[ "$(int32_at $DATA 32)" -eq 0 ] || fail "reflection not stored off: $(int32_at $DATA 32)"
[ "$(int32_at $DATA 36)" -eq 1 ] || fail "reflection marker not 1"
[ "$(int32_at $DATA 24)" -eq 1024 ] || fail "width not 1024: $(int32_at $DATA 24)"
[ "$(int32_at $DATA 28)" -eq 768 ] || fail "height not 768: $(int32_at $DATA 28)"
# Without a stored size the first options frame stores 800x600, then the
# change stores 1024x768: one line each.
[ "$(grep -c '^gamedata saved$' ZOrizoro.wri)" -eq 2 ] || fail "'gamedata saved' not logged twice"
expect_in_order ZOrizoro.wri "0 X 0 Resolution Read" "Setting render states" "gamedata saved" "KillGLWindow ended."

# --- Second run: the stored size and reflection come back.
start_game
grep -qF "1024 X 768 Resolution Read" ZOrizoro.wri || fail "stored size not read back"
keys Down Down Down Down Return Right   # reflection on again
keys Down Down Down Down Down Return    # options Back -> intro, cursor on Start
# A game started from the intro ignores the menu keys (a reflection change
# here would show in the file); X brings the menus back, shown by a further
# options change being stored.
# The garden's sky fills the upper left corner; the intro leaves it black.
keys Return
wait_for_region above 0.02 $X $Y 100 50 60 || fail "the game did not start: the corner stayed black"
keys Down Down Down Down Return Right
keys x
wait_for_region below 0.005 $X $Y 100 50 60 || fail "no intro after X: the corner is not black"
keys Down Down Down Down Return Down Down Right   # options: helper visibility
wait_for_int32 data/gstq.bmp 40 1 10 || fail "helper visibility not changed after returning with X"
quit_with_escape
[ "$(int32_at $DATA 32)" -eq 1 ] || fail "reflection not back on (or menu keys acted during the game)"
[ "$(int32_at $DATA 24)" -eq 1024 ] || fail "stored width lost"
[ "$(int32_at $DATA 40)" -eq 1 ] || fail "helper visibility not changed after returning with X"
[ "$(int32_at $DATA 44)" -eq 1 ] || fail "helper marker not 1"
grep -qF "gamedata saved" ZOrizoro.wri && fail "unchanged resolution was written again"
echo "PASS: intro layout, options changed and stored, restored at the next start"
