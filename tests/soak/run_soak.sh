#!/usr/bin/env bash
# Runs the soak for a given time (seconds, an hour by default) in the
# sanitizer build, with leak checks, and prints its figures:
#   tests/soak/run_soak.sh [SECONDS] [BUILD_DIR] [SEED]
# BUILD_DIR defaults to build/asan (configured and built as ./test does).
# The log is kept in BUILD_DIR/soak.log.
set -uo pipefail
cd "$(dirname "$0")/../.."
SECONDS_WANTED=${1:-3600}
BUILD=${2:-build/asan}
SEED=${3:-1}
BIN=$BUILD/tests/test_soak
[ -x "$BIN" ] || { echo "no $BIN: build the sanitizer configuration first (see ./test)" >&2; exit 1; }
LOG=$BUILD/soak.log
export TT_SOAK_SECONDS=$SECONDS_WANTED TT_SOAK_SEED=$SEED
export ASAN_OPTIONS=detect_leaks=1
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
