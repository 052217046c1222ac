#!/usr/bin/env bash
# The source folders are layers: each includes only its own folder and the
# ones below it, and SDL is included only by the platform layer. The tools
# and benchmarks sit on top and may use any layer, but not SDL (except the one
# benchmark that compares our bitmap reader with SDL's own decoder).
#   tests/check_layering.sh <source root>
cd "$1" || exit 2
layers=(core platform game assets render scenes app)
status=0

# Every quoted include of a layer folder, from every source file under src,
# in one pass (a process per file took seconds).
find src \( -name '*.h' -o -name '*.cpp' \) | sort | xargs awk -v layers="${layers[*]}" '
BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
FNR == 1 {
    split(FILENAME, part, "/"); own = part[2]
    if (!(own in rank) && !(own in reported)) {
        print "src/" own " is not a layer (known: " layers ")"; reported[own] = 1; bad = 1
    }
}
/^[ \t]*#[ \t]*include[ \t]*"[a-z_]+\// {
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target); sub(/\/.*/, "", target)
    if ((own in rank) && (target in rank) && rank[target] > rank[own] && !seen[FILENAME, target]++) {
        print FILENAME " includes " target "/, a layer above " own "/"; bad = 1
    }
}
END { exit bad }' || status=1

sdl_allowed='^(src/platform/|bench/reader_digest\.cpp$)'
bad=$(grep -rlE '^\s*#\s*include\s*[<"](SDL|SDL2/)' src tools bench | grep -vE "$sdl_allowed" || true)
if [ -n "$bad" ]; then echo "SDL included outside src/platform:"; echo "$bad"; status=1; fi
bad=$(grep -rlE '^\s*#\s*include\s*[<"](GL/)' src/core src/game || true)
if [ -n "$bad" ]; then echo "GL included in the core or game layer:"; echo "$bad"; status=1; fi

[ $status -eq 0 ] && echo "layering ok"
exit $status
