#!/usr/bin/env bash
# Only the platform layer may include SDL; the game objects include neither
# SDL nor GL.
cd "$1" || exit 2
bad=$(grep -rlE '#\s*include\s*[<"](SDL|SDL2/)' src tools | grep -v '^src/platform/' || true)
if [ -n "$bad" ]; then echo "SDL included outside src/platform: $bad"; exit 1; fi
bad=$(grep -rlE '#\s*include\s*[<"](SDL|SDL2/|GL/)' src/game || true)
if [ -n "$bad" ]; then echo "SDL or GL included in src/game: $bad"; exit 1; fi
echo "layering ok"
