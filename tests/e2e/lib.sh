# Shared helpers for the end-to-end scripts.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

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
int32_at() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
float32_at() { od -An -t f4 -j "$2" -N 4 "$1" | tr -d ' '; }
