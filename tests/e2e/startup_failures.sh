#!/usr/bin/env bash
# Start-up failures end with a non-zero status and say why.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")
cd "$WORK"
unset SDL_VIDEODRIVER

# 1. No data folder: the settings cannot be written before the window opens.
mv data data.away
env -u DISPLAY ./tunnelthump > out1.txt 2> err1.txt
STATUS=$?
[ $STATUS -eq 1 ] || fail "unwritable data file: status $STATUS, expected 1"
grep -qF "Can't open data/gstq.bmp file for output:" err1.txt || fail "no data file message"
mv data.away data

# 2. No display: the window cannot be created; an ERROR message, logged.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ./tunnelthump > out2.txt 2> err2.txt
STATUS=$?
[ $STATUS -ne 0 ] || fail "no display: status 0"
grep -qF "ERROR: Failed To Register The Window Class." err2.txt || { cat err2.txt; fail "no ERROR message"; }
grep -qF "Failed To Register The Window Class." ZOrizoro.wri || fail "failure not logged"
echo "PASS: start-up failures exit non-zero with their messages"
