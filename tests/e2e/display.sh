#!/usr/bin/env bash
# The window on a 1024 x 768 screen: --windowed --size gives that window;
# the window system resizing it moves the picture with it; Alt+Enter goes
# full screen over the whole screen and back to the window, without the
# Enter reaching the menu; the intro is held to its pace; without the focus
# the game shows no frame, and it shows frames again when the focus comes
# back. Frames are counted at the buffer swap. (What share of a core the
# game takes meanwhile is a benchmark figure: bench/idle_cpu.sh.)
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 1024x768 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy
XM=

cleanup() {
  [ -n "$XM" ] && kill "$XM" 2>/dev/null
  [ -n "${PID:-}" ] && kill -9 "$PID" 2>/dev/null
}
trap cleanup EXIT

# The frames the game has shown so far, counted by a preloaded wrapper of
# the buffer swap.
cc -O2 -shared -fPIC -o swap_counter.so "$(dirname "$0")/swap_counter.c" -ldl || fail "no swap counter"
export TT_SWAP_COUNT=$WORK/swaps.txt
frames() { tr -d ' ' < "$TT_SWAP_COUNT" 2>/dev/null || echo 0; }
# Frames shown over the given seconds.
frames_over() {
  local a b
  a=$(frames)
  sleep "$1"
  b=$(frames)
  echo $((b - a))
}

geometry() { eval "$(xdotool getwindowgeometry --shell "$WIN")"; }

# Mean brightness of a screen region: x y width height.
region() { screen_region_mean "$1" "$2" "$3" "$4"; }
lit() { awk -v m="$(region "$@")" 'BEGIN { exit !(m > 0.02) }'; }
dark() { awk -v m="$(region "$@")" 'BEGIN { exit !(m < 0.005) }'; }

alive() { kill -0 "$PID" 2>/dev/null || { cat stderr.txt; fail "the game ended: $*"; }; }

alt_enter() {
  xdotool keydown alt; sleep 0.1; xdotool keydown Return; sleep 0.25
  xdotool keyup Return; sleep 0.1; xdotool keyup alt; sleep 1
}

# --- A 640 x 480 window.
LD_PRELOAD=$WORK/swap_counter.so start_game --windowed --size 640x480
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "window is ${WIDTH}x${HEIGHT}, not 640x480"
xwininfo -id "$WIN" | grep -q "Width: 640" || fail "xwininfo does not show a 640-pixel width"
xwininfo -id "$WIN" | grep -q "Height: 480" || fail "xwininfo does not show a 480-pixel height"

# --- The intro is held to the pace of 60 frames a second: never more
# (a loaded machine may show fewer).
[ "$(frames)" -gt 0 ] || fail "no frame counted"
INTRO=$(frames_over 3)
echo "intro: $INTRO frames in 3 s"
[ "$INTRO" -le 200 ] || fail "the intro showed $INTRO frames in 3 s, above its pace"

# --- Resized by the window system: the picture fills the new size (the
# intro's layout boxes of an 800 x 600 window, at its top-left corner; not
# the title, which slides away every ten seconds).
xdotool windowsize --sync "$WIN" 800 600
sleep 1
geometry
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "resized window is ${WIDTH}x${HEIGHT}"
lit 190 230 130 140 || fail "resized: no row labels where an 800x600 picture has them"
lit 357 285 38 38 || fail "resized: no face picture where an 800x600 picture has it"
dark 680 540 120 60 || fail "resized: lower right corner not black"

# --- Alt+Enter: full screen over the whole screen, the intro still shown
# (the Enter did not start a game, whose sky would light the corner).
alt_enter
alive "after Alt+Enter"
geometry
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] && [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] ||
  fail "full screen is ${WIDTH}x${HEIGHT}+${X}+${Y}, not the whole 1024x768 screen"
grep -qF "Full screen 1024 x 768" ZOrizoro.wri || fail "no full-screen line in the log"
lit 243 294 167 180 || fail "full screen: no row labels where a 1024x768 picture has them"
lit 457 365 49 49 || fail "full screen: no face picture where a 1024x768 picture has it"
dark 0 0 100 50 || fail "full screen: the upper left corner is lit (did Enter start a game?)"

# --- And back: the window as it was before.
alt_enter
alive "after the second Alt+Enter"
geometry
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "back in a window of ${WIDTH}x${HEIGHT}, not 800x600"
grep -qF "Window 800 x 600" ZOrizoro.wri || fail "no window line in the log"
lit 357 285 38 38 || fail "back in a window: no face picture"

# --- Without the focus: no drawing, no CPU. With it again: drawing again.
focus_elsewhere
# A frame already on its way when the focus went may still be shown.
sleep 0.5
IDLE=$(frames_over 3)
echo "frames without the focus: $IDLE in 3 s"
[ "$IDLE" -eq 0 ] || fail "without the focus the game showed $IDLE frames"
alive "without the focus"
xdotool windowfocus --sync "$WIN"
BEFORE=$(frames)
for i in $(seq 1 100); do [ "$(frames)" -gt "$BEFORE" ] && break; sleep 0.1; done
[ "$(frames)" -gt "$BEFORE" ] || fail "the game showed no frame with the focus back"

quit_with_escape
PID=
echo "PASS: 640x480 window, resize followed, Alt+Enter both ways, intro paced, no frames unfocused"
