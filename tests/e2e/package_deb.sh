#!/usr/bin/env bash
# The .deb holds exactly what `cmake --install` installs, under /usr.
source "$(dirname "$0")/lib.sh"
BUILD=$(realpath "$1")
WORK=$(realpath -m "$2")
rm -rf "$WORK"
mkdir -p "$WORK"
cmake --install "$BUILD" --prefix "$WORK/prefix" > /dev/null || fail "install failed"
(cd "$BUILD" && cpack --config CPackConfig.cmake -B "$WORK/deb") > "$WORK/cpack.txt" 2>&1 || { cat "$WORK/cpack.txt"; fail "cpack failed"; }
DEB=$(ls "$WORK"/deb/tunnelthump_*.deb | head -1)
[ -f "$DEB" ] || fail "no .deb"
(cd "$WORK/prefix" && find . -type f | sort) > "$WORK/installed.txt"
dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr|.|' | sort > "$WORK/packaged.txt"
diff "$WORK/installed.txt" "$WORK/packaged.txt" || fail "the .deb differs from the install"
grep -qx "./bin/tunnelthump" "$WORK/packaged.txt" || fail "no executable in the .deb"
grep -qx "./share/tunnelthump/Data/Font.bmp" "$WORK/packaged.txt" || fail "no content in the .deb"
# The libraries the game links, as dpkg-shlibdeps names their packages.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libsdl2-2.0-0 libstdc++6 libopengl0 libglu1; do
  [[ "$DEPENDS" == *"$lib"* ]] || fail "the .deb does not depend on $lib: $DEPENDS"
done
echo "PASS: .deb holds the $(wc -l < "$WORK/packaged.txt") installed files"
