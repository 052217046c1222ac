#!/usr/bin/env bash
# Start-up failures end with a non-zero status and say why.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")
cd "$WORK"
unset SDL_VIDEODRIVER

# 1. A folder where the data file belongs: the settings cannot be written
# before the window opens.
mkdir -p data/gstq.bmp/x
env -u DISPLAY ./tunnelthump > out1.txt 2> err1.txt
STATUS=$?
[ $STATUS -eq 1 ] || fail "unwritable data file: status $STATUS, expected 1"
[ "$(grep -cF "Can't open data/gstq.bmp file for output:" err1.txt)" -eq 1 ] || { cat err1.txt; fail "no data file message, or more than one"; }
rm -rf data/gstq.bmp

# 2. No display: the window cannot be created; the message once on stderr, logged.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ./tunnelthump > out2.txt 2> err2.txt
STATUS=$?
[ $STATUS -ne 0 ] || fail "no display: status 0"
[ "$(grep -cF "Failed To Register The Window Class." err2.txt)" -eq 1 ] || { cat err2.txt; fail "no ERROR message, or more than one"; }
grep -qF "Failed To Register The Window Class." ZOrizoro.wri || fail "failure not logged"
# 3. A bad option: one line naming it and where to look, status 2; --version
# prints the version alone.
./tunnelthump --bogus > out3.txt 2> err3.txt
STATUS=$?
[ $STATUS -eq 2 ] || fail "bad option: status $STATUS, expected 2"
[ "$(wc -l < err3.txt)" -eq 2 ] && grep -qF "unknown option '--bogus'" err3.txt && grep -qF "Try 'tunnelthump --help'" err3.txt ||
  { cat err3.txt; fail "bad option: not the one line and the pointer to --help"; }
[ ! -s out3.txt ] || fail "bad option wrote to stdout"
[[ "$(./tunnelthump --version 2>&1)" =~ ^tunnelthump\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version does not print the version alone"
echo "PASS: start-up failures exit non-zero with their messages"
