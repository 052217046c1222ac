#!/usr/bin/env bash
# The layering check on small trees: a clean one passes, and each kind of
# fault is reported by file and fails the check.
#   tests/check_layering_test.sh <source root>
CHECK="$1/tests/check_layering.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree() {
  rm -rf "$WORK/t"
  mkdir -p "$WORK/t/src/core" "$WORK/t/src/game" "$WORK/t/src/render" "$WORK/t/src/platform" \
           "$WORK/t/tools" "$WORK/t/bench"
  echo '#include "core/log.h"' > "$WORK/t/src/game/rules.cpp"
  echo '#include "game/rules.h"' > "$WORK/t/src/render/draw.cpp"
  echo '#include <SDL.h>' > "$WORK/t/src/platform/window.cpp"
  echo '#include "render/draw.h"' > "$WORK/t/tools/tool.cpp"
}

tree
out=$(bash "$CHECK" "$WORK/t") || fail "a clean tree fails: $out"

cases=(
  'src/game/rules.cpp|#include "render/draw.h"|src/game/rules.cpp includes render/, a layer above game/'
  'src/extra/a.h|#include "core/log.h"|src/extra is not a layer'
  'src/render/draw.cpp|#include <SDL2/SDL.h>|src/render/draw.cpp'
  'tools/tool.cpp|#  include "SDL.h"|tools/tool.cpp'
  'src/core/geo.h|#include <GL/gl.h>|GL included in the core or game layer'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<< "$c"
  tree
  mkdir -p "$(dirname "$WORK/t/$file")"
  echo "$line" >> "$WORK/t/$file"
  out=$(bash "$CHECK" "$WORK/t") && fail "$file with '$line' passes"
  [[ "$out" == *"$expected"* ]] || fail "$file with '$line': expected '$expected' in: $out"
done
echo "PASS: a clean tree passes, ${#cases[@]} faults reported"
