#!/usr/bin/env bash
# Runs the soak for a given number of frames (180000 by default, about an
# hour on a quiet machine) in the sanitizer build, with leak checks, and
# prints its figures:
#   tests/soak/run_soak.sh [FRAMES] [BUILD_DIR] [SEED]
# BUILD_DIR defaults to build/asan (configured and built as ./test does).
# The log is kept in BUILD_DIR/soak.log.
set -uo pipefail
cd "$(dirname "$0")/../.."
FRAMES=${1:-180000}
BUILD=${2:-build/asan}
SEED=${3:-1}
BIN=$BUILD/tests/test_soak
[ -x "$BIN" ] || { echo "no $BIN: build the sanitizer configuration first (see ./test)" >&2; exit 1; }
LOG=$BUILD/soak.log
export TT_SOAK_FRAMES=$FRAMES TT_SOAK_SEED=$SEED
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16
export LSAN_OPTIONS="suppressions=$PWD/tests/soak/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
(cd "$BUILD/tests" && "$PWD/test_soak") > "$LOG" 2>&1
STATUS=$?
grep '^soak:' "$LOG"
ASAN=$(grep -c 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer' "$LOG")
UBSAN=$(grep -c 'runtime error:' "$LOG")
echo "sanitizer reports: AddressSanitizer/LeakSanitizer $ASAN, UndefinedBehaviorSanitizer $UBSAN"
echo "exit status $STATUS (log: $LOG)"
exit $STATUS
