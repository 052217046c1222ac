#!/usr/bin/env bash
# Builds the Debian packages as a distribution does: compiled with the
# distribution's flags (dpkg-buildflags: optimisation and hardening), the
# executable in /usr/games, without the tests and benchmarks; then cpack.
# Usage: packaging/build-deb.sh [BUILD-FOLDER]   (default build/deb)
# The packages land in BUILD-FOLDER/package, the metainfo's screenshot (to
# publish at its address) in BUILD-FOLDER/screenshots. TT_ASSETGEN may name a
# content generator another build made from these sources: it then writes the
# content, and only the game is compiled here.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SRC/build/deb}
# Every hardening feature, immediate binding included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
mkdir -p "$BUILD"
cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DTT_BUILD_TESTS=OFF -DTT_BUILD_BENCH=OFF -DTT_ASSETGEN="${TT_ASSETGEN:-}" > "$BUILD/configure.txt" 2>&1 ||
  { cat "$BUILD/configure.txt" >&2; exit 1; }
cmake --build "$BUILD" --target tunnelthump game_data game_icons game_docs metainfo_screenshot -j"${JOBS:-2}"
(cd "$BUILD" && cpack --config CPackConfig.cmake)
