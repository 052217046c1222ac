#!/usr/bin/env bash
# Starts the game under Xvfb, waits for the start-up to finish, presses
# Escape, and checks the exit status, the log and the data file.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")
[ -d "$WORK/data" ] || fail "runtime folder has no data/ folder"

in_own_xvfb 1024x768 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy
start_game
# This screen offers no 800x600 mode: the window covers the whole screen and
# the picture fills it (the title sits in the upper half, not cut off).
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not full screen"
import -window root screenshot.png 2>/dev/null || fail "no screenshot"
TOP=$(convert screenshot.png -crop 1024x384+0+0 +repage -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$TOP" 'BEGIN { exit !(m > 0.01) }' || fail "upper half of the screen is black ($TOP)"
quit_with_escape

expect_in_order ZOrizoro.wri \
  "Log File: ZOrizoro.wri " "Date: " "---OS Version Info---" "Version: " \
  "Additional info: -none-" "---End OS Version Info---" \
  "0 X 0 Resolution Read" "0 High score 1" "0 High score 2" \
  "OpenGL Vender: " "OpenGL Renderer: " "OpenGl GL_ARB_multitexture extension " \
  "Initiating lights parameters" "Setting render states" "KillGLWindow ended."
grep -q "platform" ZOrizoro.wri && fail "log names a platform line"

DATA=data/gstq.bmp
[ -f $DATA ] || fail "no data file"
[ "$(stat -c %s $DATA)" -eq 312 ] || fail "data file is not 312 bytes"
[ "$(int32_at $DATA 44)" -eq 32 ] || fail "helper marker not 32"
[ "$(int32_at $DATA 296)" -eq 1 ] || fail "sensitivity marker not 1"
[ "$(float32_at $DATA 300)" = "1" ] || fail "sensitivity not 1.0: $(float32_at $DATA 300)"
[ "$(int32_at $DATA 304)" -eq 1 ] || fail "difficulty marker not 1"
[ "$(int32_at $DATA 308)" -eq 1 ] || fail "difficulty not Medium"
echo "PASS: started, ended on Escape with status 0; log and data file as expected"
