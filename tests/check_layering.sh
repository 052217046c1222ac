#!/usr/bin/env bash
# The source folders are layers: each includes only its own folder and the
# ones below it, and SDL is included only by the platform layer. The tools
# and benchmarks sit on top and may use any layer, but not SDL (except the one
# benchmark that compares our bitmap reader with SDL's own decoder).
#   tests/check_layering.sh <source root>
cd "$1" || exit 2
layers=(core platform game assets render scenes app)
status=0

rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}

# Every quoted include of a layer folder, from every source file under src.
while IFS= read -r file; do
    own=${file#src/}; own=${own%%/*}
    own_rank=$(rank "$own")
    if [ "$own_rank" -lt 0 ]; then
        echo "src/$own is not a layer (known: ${layers[*]})"; status=1; continue
    fi
    while IFS= read -r target; do
        [ "$(rank "$target")" -le "$own_rank" ] && continue
        echo "$file includes $target/, a layer above $own/"
        status=1
    done < <(sed -nE 's@^\s*#\s*include\s*"([a-z_]+)/[^"]*".*@\1@p' "$file" | sort -u)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

sdl_allowed='^(src/platform/|bench/reader_digest\.cpp$)'
bad=$(grep -rlE '^\s*#\s*include\s*[<"](SDL|SDL2/)' src tools bench | grep -vE "$sdl_allowed" || true)
if [ -n "$bad" ]; then echo "SDL included outside src/platform:"; echo "$bad"; status=1; fi
bad=$(grep -rlE '^\s*#\s*include\s*[<"](GL/)' src/core src/game || true)
if [ -n "$bad" ]; then echo "GL included in the core or game layer:"; echo "$bad"; status=1; fi

[ $status -eq 0 ] && echo "layering ok"
exit $status
