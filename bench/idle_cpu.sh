#!/usr/bin/env bash
# What share of a core the real game takes where it should idle: on the
# intro (paced to 60 frames a second) and without the focus (no frames), in
# a 640 x 480 window in its own X server (Xvfb). Prints each share (all the
# game's threads, from /proc) with the load average beside it.
#
#   bench/idle_cpu.sh <runtime-folder> [seconds]
set -uo pipefail
source "$(dirname "$0")/../tests/e2e/lib.sh"
RUNTIME=$(realpath "$1")
MEASURED=${2:-5}
in_own_xvfb 1024x768 "$@"

WORK=$(fresh_runtime "$RUNTIME" "$(mktemp -d /tmp/tt_idle_cpu_XXXXXX)")
cd "$WORK"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
CLK=$(getconf CLK_TCK)
XM=
cleanup() {
  [ -n "$XM" ] && kill "$XM" 2>/dev/null
  [ -n "${PID:-}" ] && kill -9 "$PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Percent of one core the game used over the given seconds.
cpu_percent() {
  local a b
  a=$(awk '{ print $14 + $15 }' /proc/$PID/stat)
  sleep "$1"
  b=$(awk '{ print $14 + $15 }' /proc/$PID/stat)
  echo $(((b - a) * 100 / (CLK * $1)))
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

start_game --windowed --size 640x480
sleep 1
echo "intro:             $(cpu_percent "$MEASURED")% of a core (load average $(load))"

focus_elsewhere
sleep 1
echo "without the focus: $(cpu_percent "$MEASURED")% of a core (load average $(load))"
xdotool windowfocus --sync "$WIN"
quit_with_escape
PID=
