#!/usr/bin/env bash
# Records a garden game played with keys and the mouse under Xvfb, then
# replays the recording offscreen (as fast as it draws) and in a window: both
# replays must end in the state the live game ended in, which the recording
# run prints. Corrupt and cut-short recordings are refused with status 2, one
# the game does not follow with status 3.
source "$(dirname "$0")/lib.sh"
RUNTIME=$1
WORK=$(fresh_runtime "$RUNTIME" "$2")

in_own_xvfb 800x600 "$@"

cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

rm -f ZOrizoro.wri
./tunnelthump --record game.ttr > live.txt 2> stderr.txt &
PID=$!
wait_for_text ZOrizoro.wri "animations laoded: 6" 120 || { kill $PID; cat stderr.txt; fail "start-up did not finish"; }
sleep 0.5
WIN=$(xdotool search --sync --onlyvisible --name '^Tunnelthump$' | head -1)
[ -n "$WIN" ] || fail "no game window"
xdotool windowfocus --sync "$WIN" 2>/dev/null || true

press Return
sleep 1
xdotool keydown Up; sleep 0.6; xdotool keyup Up
for i in $(seq 1 10); do
  xdotool mousemove_relative --sync -- $(( (i % 3 - 1) * 40 )) -15
  xdotool click 1
  sleep 0.25
done
press space
xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
wait_for_exit
[ $STATUS -eq 0 ] || { cat stderr.txt; fail "recording run exit status $STATUS"; }
grep -q '^frames [1-9]' live.txt || fail "the recording run printed no digest"
grep -q '^game_type [12]$' live.txt || fail "the recorded game was not a garden game: $(cat live.txt)"

# Offscreen, then in a window of this X server.
SDL_VIDEODRIVER=offscreen ./tunnelthump --replay game.ttr > offscreen.txt 2> stderr.txt ||
  { cat stderr.txt; fail "offscreen replay failed"; }
diff -u live.txt offscreen.txt || fail "the offscreen replay ended in another state"
./tunnelthump --replay game.ttr > window.txt 2> stderr.txt || { cat stderr.txt; fail "window replay failed"; }
diff -u live.txt window.txt || fail "the window replay ended in another state"

# A cut-short and a damaged copy.
head -c -5 game.ttr > cut.ttr
SDL_VIDEODRIVER=offscreen ./tunnelthump --replay cut.ttr > /dev/null 2> cut.txt
[ $? -eq 2 ] || fail "a cut-short recording did not exit with status 2"
grep -q "cut.ttr: truncated" cut.txt || fail "no clear reason for the cut-short recording: $(cat cut.txt)"
cp game.ttr bad.ttr
printf '\x55' | dd of=bad.ttr bs=1 seek=100 conv=notrunc 2>/dev/null
SDL_VIDEODRIVER=offscreen ./tunnelthump --replay bad.ttr > /dev/null 2> bad.txt
[ $? -eq 2 ] || fail "a damaged recording did not exit with status 2"

# A well-formed recording that holds nothing: the game's first question
# (start-up's keyboard probe) finds no answer, and the replay says so.
empty_recording() {
  local bytes=(84 84 82 69 80 76 65 89 1 0 0 0 7 0 0 0 1 0 0 0 0 0 0 0 0) h=2166136261 b
  for b in "${bytes[@]}"; do h=$(( ((h ^ b) * 16777619) & 0xFFFFFFFF )); done
  bytes+=(69 0 0 0 0 0 0 0 0 $((h & 255)) $((h >> 8 & 255)) $((h >> 16 & 255)) $((h >> 24 & 255)))
  for b in "${bytes[@]}"; do printf "\\$(printf %03o "$b")"; done
}
empty_recording > empty.ttr
SDL_VIDEODRIVER=offscreen ./tunnelthump --replay empty.ttr > /dev/null 2> empty.txt
[ $? -eq 3 ] || { cat empty.txt; fail "a recording the game does not follow did not exit with status 3"; }
grep -q "replay diverged: the game asked for a keyboard snapshot" empty.txt || fail "no reason: $(cat empty.txt)"
echo "recorded $(head -1 live.txt), replayed alike offscreen and in a window"
