#!/usr/bin/env bash
# The installed game: installed to a prefix, started from another folder with
# a fresh HOME, first with the prefix read-only for the player, then writable
# (as root runs a system install, or a --prefix ~/.local install). Either way
# the settings go to the XDG data folder and survive a restart, the log goes
# to the XDG state folder and nothing is written in the prefix. Then the
# executable alone exits 1 with one message naming the folders it searched.
source "$(dirname "$0")/lib.sh"
RUNTIME=$(realpath "$1")
BUILD=$(realpath "$2")
WORK=$(realpath -m "$3")

rm -rf "$WORK"
mkdir -p "$WORK"
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.txt" || fail "install failed"
ID=org.tunnelthump.Tunnelthump
for f in bin/tunnelthump share/tunnelthump/Data/Font.bmp share/tunnelthump/data/arena.obj \
         share/tunnelthump/elecloop.wav share/tunnelthump/tunnelthump.bmp share/applications/$ID.desktop \
         share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$ID.png \
         share/metainfo/$ID.metainfo.xml share/man/man6/tunnelthump.6.gz \
         share/doc/tunnelthump/copyright share/doc/tunnelthump/changelog.gz \
         share/doc/tunnelthump-data/copyright share/doc/tunnelthump-data/changelog.gz; do
  [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
[ ! -e "$PREFIX/share/tunnelthump/data/gstq.bmp" ] || fail "a data file was installed"
chmod -R a-w "$PREFIX"

# A read-only folder is writable for root: run the game as another user then.
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then RUNAS=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
export HOME=$WORK/home
mkdir -p "$HOME" "$WORK/elsewhere"
[ ${#RUNAS[@]} -eq 0 ] || chown 65534:65534 "$HOME" "$WORK/elsewhere"
unset XDG_DATA_HOME XDG_STATE_HOME SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# Our own X server on our own display number, without an authority file so
# that the other user may connect too.
# The server picks a free display number and reports it, so runs of this test
# from two builds at once do not meet on one display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ardelay 100000 -arinterval 100000 \
  3> "$WORK/display.txt" > "$WORK/xvfb.txt" 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
for i in $(seq 1 100); do [ -s "$WORK/display.txt" ] && break; sleep 0.1; done
[ -s "$WORK/display.txt" ] || fail "no X server"
export DISPLAY=":$(head -1 "$WORK/display.txt")"
for i in $(seq 1 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

DATAFILE=$HOME/.local/share/tunnelthump/gstq.bmp
LOGFILE=$HOME/.local/state/tunnelthump/ZOrizoro.wri

# Starts the installed game from another folder (as the given user, or as
# ourselves); waits for the loader's last line.
start_installed() {
  rm -f "$LOGFILE"
  (cd "$WORK/elsewhere" && exec "$@" "$PREFIX/bin/tunnelthump") \
    > "$WORK/stdout.txt" 2> "$WORK/stderr.txt" &
  PID=$!
  wait_for_text "$LOGFILE" "animations laoded: 6" 120 || { kill $PID; cat "$WORK/stderr.txt"; fail "start-up did not finish"; }
  sleep 0.5
  WIN=$(xdotool search --sync --onlyvisible --name '^Tunnelthump$' | head -1)
  [ -n "$WIN" ] || fail "no game window"
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
}

# Options (intro row 4), reflection row: Right flips it and saves.
flip_reflection() {
  press Down Down Down Down Return Right
  sleep 0.5
  press Escape
  wait_for_exit
  [ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
}

start_installed "${RUNAS[@]}"
grep -qF "Content folder: $PREFIX/share/tunnelthump" "$LOGFILE" || fail "log does not name the content folder"
grep -qE "^Tunnelthump [0-9]+\.[0-9]+\.[0-9]+$" "$LOGFILE" || fail "log does not give the version"
grep -qF "SDL video driver: x11" "$LOGFILE" || fail "log does not give the video driver"
grep -qF "SDL audio driver: dummy" "$LOGFILE" || fail "log does not give the audio driver"
# The desktop ties the window to the desktop file by its class, and shows its icon.
# (Read whole first: grep -q stopping early would fail the pipe.)
CLASS=$(xprop -id "$WIN" WM_CLASS)
[[ "$CLASS" == *"\"$ID\""* ]] || fail "window class is not $ID: $CLASS"
ICON=$(xprop -id "$WIN" _NET_WM_ICON | head -1)
[[ "$ICON" == *"Icon (64 x 64)"* ]] || fail "no 64 px window icon: $ICON"
flip_reflection
[ "$(stat -c %s "$DATAFILE")" -eq 312 ] || fail "no 312-byte data file under the XDG data folder"
FIRST=$(int32_at "$DATAFILE" 32)
[ "$(int32_at "$DATAFILE" 36)" -eq 1 ] || fail "reflection marker not set"
[ ! -e "$WORK/elsewhere/ZOrizoro.wri" ] && [ ! -e "$WORK/elsewhere/data" ] || fail "files left in the starting folder"

# The second run, with the prefix writable for the player, reads the stored
# value: flipping again gives the first run's starting value back. Had it not
# been kept (or been kept in the prefix), it would flip to the same value.
chmod -R u+w "$PREFIX"
start_installed
flip_reflection
SECOND=$(int32_at "$DATAFILE" 32)
[ "$SECOND" -eq $((1 - FIRST)) ] || fail "setting not kept: first run stored $FIRST, second $SECOND"
[ -f "$LOGFILE" ] || fail "no log under the XDG state folder"
[ -z "$(find "$PREFIX" -newer "$WORK/install.txt" -type f)" ] || fail "the install folder was written"
[ -z "$(find "$PREFIX" -name gstq.bmp -o -name ZOrizoro.wri)" ] || fail "player files in the install folder"
grep -q . "$WORK/stderr.txt" && { cat "$WORK/stderr.txt"; fail "a clean run wrote to stderr"; }
echo "PASS: installed, read-only then writable: settings kept under the XDG folder ($FIRST then $SECOND)"

# The executable alone: exit 1 with one message naming both folders searched,
# in the log, on stderr and in a box, before any window opens.
ALONE=$WORK/alone
mkdir -p "$ALONE"
cp "$RUNTIME/tunnelthump" "$ALONE/"
(cd "$WORK/elsewhere" && exec "$ALONE/tunnelthump" --windowed) > "$WORK/out2.txt" 2> "$WORK/err2.txt" &
PID=$!
# The failure is shown in a box where one can show (dismissed here), else on stderr.
for i in $(seq 1 600); do
  kill -0 $PID 2>/dev/null || break
  # (xdotool's search does not see the box's window; xwininfo does.)
  BOX=$(xwininfo -root -tree | awk '/"Tunnelthump": \(\)/ {print $1; exit}')
  [ -z "$BOX" ] || { SAWBOX=1; xdotool windowfocus "$BOX" 2>/dev/null; xdotool key Return; }
  sleep 0.1
done
if kill -0 $PID 2>/dev/null; then kill -9 $PID; fail "game did not end with Data/ missing"; fi
wait $PID
STATUS=$?
[ $STATUS -eq 1 ] || fail "no content: status $STATUS, expected 1"
[ -n "${SAWBOX:-}" ] || { cat "$WORK/err2.txt"; tail -5 "$ALONE/ZOrizoro.wri" 2>/dev/null; fail "no message box"; }
for where in "$ALONE/ZOrizoro.wri" "$WORK/err2.txt"; do
  for text in "was not found. Looked in:" "  $ALONE" "  $WORK/share/tunnelthump"; do
    [ "$(grep -cF -- "$text" "$where")" -eq 1 ] || { cat "$where"; fail "$where: '$text' not there once"; }
  done
done
[ "$(wc -l < "$WORK/err2.txt")" -le 5 ] || { cat "$WORK/err2.txt"; fail "more than the one message on stderr"; }
echo "PASS: the executable alone exits 1 with one message naming where it looked"
