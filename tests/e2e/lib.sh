# Shared helpers for the end-to-end scripts.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the calling script again inside its own X server with a screen of the
# given size (WxH); a no-op once inside. Key auto-repeat is pushed out of
# reach: on a loaded machine a key held for a few frames can stay down past
# the usual repeat delay and would arrive twice.
in_own_xvfb() {
  local size=$1; shift
  [ -n "${TT_IN_XVFB:-}" ] && return 0
  TT_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${size}x24 -ardelay 100000 -arinterval 100000" bash "$0" "$@"
}

# Copies the runtime folder into a fresh scratch folder and prints its path.
fresh_runtime() {
  local src=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out"
  cp -a "$src/." "$out/"
  rm -f "$out/ZOrizoro.wri" "$out/data/gstq.bmp"
  echo "$out"
}

# Waits until the file contains the text; false after the timeout (seconds).
wait_for_text() {
  local file=$1 text=$2 timeout=$3
  local i=0
  while [ $i -lt $((timeout * 10)) ]; do
    if [ -f "$file" ] && grep -qF -- "$text" "$file"; then return 0; fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# Checks that the lines appear in the file in this order (each a fixed string).
expect_in_order() {
  local file=$1; shift
  local from=1 line n
  for line in "$@"; do
    n=$(tail -n +"$from" "$file" | grep -nF -m1 -- "$line" | cut -d: -f1)
    [ -n "$n" ] || fail "log line missing or out of order: '$line'"
    from=$((from + n))
  done
}

# Reads a little-endian int32 at an offset of a file.
int32_at() { od -An -t d4 -j "$2" -N 4 "$1" 2>/dev/null | tr -d ' '; }
float32_at() { od -An -t f4 -j "$2" -N 4 "$1" | tr -d ' '; }

# Waits until the int32 at an offset of a file has a value: file offset value
# timeout-seconds. False after the timeout.
wait_for_int32() {
  local file=$1 at=$2 value=$3 timeout=$4 i
  for i in $(seq 1 $((timeout * 10))); do
    [ "$(int32_at "$file" "$at")" = "$value" ] && return 0
    sleep 0.1
  done
  return 1
}

# Takes screenshots into a file until one differs from a picture: picture
# file timeout-seconds. False after the timeout.
wait_for_picture_change() {
  local ref=$1 out=$2 end=$((SECONDS + $3))
  while [ $SECONDS -le $end ]; do
    import -window root "$out" 2>/dev/null || return 1
    [ "$(compare -metric AE "$ref" "$out" null: 2>&1)" != "0" ] && return 0
    sleep 0.2
  done
  return 1
}

# Starts ./tunnelthump in the current folder with the given arguments, waits
# for the loader's last line (earlier lines come before the keyframe sets
# load, when keys would be lost), and focuses its window. Sets PID, WIN and
# the window's geometry (X, Y, WIDTH, HEIGHT).
start_game() {
  rm -f ZOrizoro.wri
  ./tunnelthump "$@" > stdout.txt 2> stderr.txt &
  PID=$!
  wait_for_text ZOrizoro.wri "animations laoded: 6" 120 || { kill $PID; cat stderr.txt; fail "start-up did not finish"; }
  sleep 0.5
  kill -0 $PID 2>/dev/null || { cat stderr.txt; fail "game ended on its own"; }
  WIN=$(xdotool search --sync --onlyvisible --name '^Tunnelthump$' | head -1)
  [ -n "$WIN" ] || fail "no game window"
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# Waits up to `timeout` seconds (30 unless given) for the game in PID to end
# by itself, and leaves its exit status in STATUS; a game still running then
# is killed and the test fails.
wait_for_exit() {
  local timeout=${1:-30} i
  for i in $(seq 1 $((timeout * 10))); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$PID" 2>/dev/null; then
    kill -9 "$PID"
    wait "$PID" 2>/dev/null
    fail "the game did not end"
  fi
  wait "$PID"
  STATUS=$?
}

# Escape held over a frame (on the intro it ends the game), then the game
# must end with status 0.
quit_with_escape() {
  xdotool keydown Escape; sleep 0.5; xdotool keyup Escape
  wait_for_exit
  [ "$STATUS" -eq 0 ] || { cat stderr.txt; fail "exit status $STATUS"; }
}

# Takes the focus from the game to a second window (its process in XM, to be
# killed on exit).
focus_elsewhere() {
  xmessage -geometry 200x60+820+700 "elsewhere" &
  XM=$!
  local xmwin=
  for i in $(seq 1 50); do
    xmwin=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1)
    [ -n "$xmwin" ] && break
    sleep 0.1
  done
  [ -n "$xmwin" ] || fail "no second window to take the focus"
  xdotool windowfocus --sync "$xmwin"
}

# Presses each key in turn and holds it across several frames, as a player
# does.
press() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"; sleep 0.25; xdotool keyup "$k"; sleep 0.15
  done
}

# Mean brightness (0..1) of a screen region in pixels: x y width height.
screen_region_mean() {
  import -window root png:- 2>/dev/null |
    convert - -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Waits until the mean brightness of a screen region is below or above a
# level: wait_for_region below|above LEVEL x y width height timeout-seconds.
# The menus leave their corners black, the garden's sky and the arena do not.
# False after the timeout. Keys sent while the previous screen still shows
# are lost, so the scripts wait for the next one.
wait_for_region() {
  local side=$1 level=$2 timeout=$7 i m
  shift 2
  for i in $(seq 1 $((timeout * 4))); do
    m=$(screen_region_mean "$1" "$2" "$3" "$4")
    if [ "$side" = below ]; then
      awk -v m="$m" -v l="$level" 'BEGIN { exit !(m < l) }' && return 0
    else
      awk -v m="$m" -v l="$level" 'BEGIN { exit !(m > l) }' && return 0
    fi
    sleep 0.25
  done
  return 1
}
