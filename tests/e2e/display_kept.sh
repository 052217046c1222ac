#!/usr/bin/env bash
# Full screen or a window is kept: a first start (no data file) is full
# screen; Alt+Enter to a window is stored, and the next start without
# options opens a window; --fullscreen overrides it for that run only.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 1024x768 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

alt_enter() {
  xdotool keydown alt; sleep 0.1; xdotool keydown Return; sleep 0.25
  xdotool keyup Return; sleep 0.1; xdotool keyup alt; sleep 1
}
full_screen() { [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ]; }
WINDOW_MARKER=827214167  # "WIN1"

start_game
full_screen || fail "a first start is not full screen: ${WIDTH}x${HEIGHT}"
alt_enter
grep -qF "Window " ZOrizoro.wri || fail "Alt+Enter did not switch to a window"
quit_with_escape
[ "$(int32_at data/gstq.bmp 272)" -eq $WINDOW_MARKER ] || fail "no display marker in the data file"
[ "$(int32_at data/gstq.bmp 276)" -eq 0 ] || fail "the window choice is not stored"

start_game
full_screen && fail "the kept window choice started full screen"
quit_with_escape

start_game --fullscreen
full_screen || fail "--fullscreen did not win over the kept choice: ${WIDTH}x${HEIGHT}"
quit_with_escape
[ "$(int32_at data/gstq.bmp 276)" -eq 0 ] || fail "--fullscreen changed the kept choice"

start_game --windowed
alt_enter
quit_with_escape
[ "$(int32_at data/gstq.bmp 276)" -eq 1 ] || fail "Alt+Enter to full screen is not stored"
echo "PASS: full screen or window kept across starts; the command line wins for its run"
