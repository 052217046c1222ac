#!/usr/bin/env bash
# Replays a stored recording in the real program and compares the state it
# ends in with the stored digest.
#   check_replay.sh RUNTIME WORK RECORDING DIGEST offscreen|window
# offscreen: the offscreen video driver, as fast as it draws; window: a
# window in its own X server, at the speed it draws there. The recording
# holds the clock, so both must end in the same state.
source "$(dirname "$0")/../e2e/lib.sh"
RUNTIME=$1 WORK=$2 RECORDING=$3 DIGEST=$4 MODE=$5

if [ "$MODE" = window ]; then
  in_own_xvfb 800x600 "$@"
  unset SDL_VIDEODRIVER
else
  export SDL_VIDEODRIVER=offscreen
fi
export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}

fresh_runtime "$RUNTIME" "$WORK" >/dev/null
cd "$WORK" || fail "no work folder"
./tunnelthump --replay "$RECORDING" > digest.txt 2> stderr.txt
STATUS=$?
[ $STATUS -eq 0 ] || { cat stderr.txt; fail "replay exit status $STATUS"; }
diff -u "$DIGEST" digest.txt || fail "the replay ended in another state than the recorded game"
grep -qF "Replaying" ZOrizoro.wri || fail "the log does not name the replay"
echo "replayed $(basename "$RECORDING") ($MODE): $(head -1 digest.txt)"
