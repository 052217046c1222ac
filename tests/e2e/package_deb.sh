#!/usr/bin/env bash
# The Debian packages as a distribution builds them (packaging/build-deb.sh:
# the distribution's compiler flags, the executable in /usr/games, in a
# build folder of their own): together they hold exactly what
# `cmake --install` installs, under /usr; the binary package is small,
# stripped and hardened and depends on its libraries and the data package;
# and the validators a distribution runs pass: desktop-file-validate,
# appstreamcli, the man page through groff, and lintian with no errors (its
# warnings are listed).
source "$(dirname "$0")/lib.sh"
SRC=$(realpath "$(dirname "$0")/../..")
DEBBUILD=$(realpath -m "$1")
WORK=$(realpath -m "$2")
rm -rf "$WORK"
mkdir -p "$WORK"
"$SRC/packaging/build-deb.sh" "$DEBBUILD" > "$WORK/build.txt" 2>&1 || { tail -30 "$WORK/build.txt"; fail "building the packages failed"; }
VERSION=$(sed -n 's/^project(Tunnelthump VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
BIN=$DEBBUILD/package/tunnelthump_${VERSION}_$(dpkg --print-architecture).deb
DATA=$DEBBUILD/package/tunnelthump-data_${VERSION}_all.deb
[ -f "$BIN" ] || fail "no binary package $BIN"
[ -f "$DATA" ] || fail "no data package $DATA"

# Together the packages hold exactly the installed files.
cmake --install "$DEBBUILD" --prefix "$WORK/prefix" > /dev/null || fail "install failed"
(cd "$WORK/prefix" && find . -type f | sort) > "$WORK/installed.txt"
dpkg-deb -c "$BIN" | awk '{print $6}' > "$WORK/bin.txt"
dpkg-deb -c "$DATA" | awk '{print $6}' > "$WORK/data.txt"
for deb in "$BIN" "$DATA"; do dpkg-deb -c "$deb"; done | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr|.|' | sort > "$WORK/packaged.txt"
diff "$WORK/installed.txt" "$WORK/packaged.txt" || fail "the packages differ from the install"
grep -qx "./usr/games/tunnelthump" "$WORK/bin.txt" || fail "no /usr/games/tunnelthump in the binary package"
grep -qx "./usr/share/tunnelthump/Data/Font.bmp" "$WORK/data.txt" || fail "no content in the data package"
grep -q "^./usr/share/tunnelthump/" "$WORK/bin.txt" && fail "content in the binary package"
[ "$(dpkg-deb -f "$DATA" Architecture)" = all ] || fail "the data package is not Architecture: all"

DEPENDS=$(dpkg-deb -f "$BIN" Depends)
for dep in libc6 libsdl2-2.0-0 libstdc++6 libopengl0 libglu1 "tunnelthump-data (= $VERSION)"; do
  [[ "$DEPENDS" == *"$dep"* ]] || fail "the binary package does not depend on $dep: $DEPENDS"
done

# Stripped and built with the hardening flags (position-independent, read-only
# relocations bound at start, fortified calls).
dpkg-deb -x "$BIN" "$WORK/root"
dpkg-deb -x "$DATA" "$WORK/root"
EXE=$WORK/root/usr/games/tunnelthump
# (Each listing read whole first: grep -q stopping early would fail the pipe.)
SECTIONS=$(readelf -S "$EXE"); HEADER=$(readelf -h "$EXE"); SEGMENTS=$(readelf -l "$EXE"); SYMS=$(readelf -W --dyn-syms "$EXE"); DYNAMIC=$(readelf -d "$EXE")
grep -qE '\.symtab|\.debug_info' <<< "$SECTIONS" && fail "the executable is not stripped"
grep -q 'DYN' <<< "$HEADER" || fail "the executable is not position-independent"
grep -q 'GNU_RELRO' <<< "$SEGMENTS" || fail "the executable has no read-only relocations"
grep -qE 'BIND_NOW|FLAGS.*NOW' <<< "$DYNAMIC" || fail "the executable does not bind immediately"
grep -qE '__[a-z]+_chk' <<< "$SYMS" || fail "no fortified calls in the executable"

# The validators.
ID=org.tunnelthump.Tunnelthump
OUT=$(desktop-file-validate "$WORK/root/usr/share/applications/$ID.desktop" 2>&1) || fail "desktop-file-validate: $OUT"
[ -z "$OUT" ] || fail "desktop-file-validate is not clean: $OUT"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/$ID.metainfo.xml" > "$WORK/appstream.txt" 2>&1 ||
  { cat "$WORK/appstream.txt"; fail "appstreamcli validate failed"; }
for size in 16 24 32 48 64 128 256; do
  [ -f "$WORK/root/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png" ] || fail "no ${size} px icon"
done
# The screenshot the metainfo names, made from a replayed game at its size.
SHOT=$(file "$DEBBUILD/screenshots/garden.png")
[[ "$SHOT" == *"PNG image data, 800 x 600"* ]] || fail "no 800x600 screenshot: $SHOT"
grep -qF 'width="800" height="600">https://tunnelthump.org/screenshots/garden.png<' \
  "$WORK/root/usr/share/metainfo/$ID.metainfo.xml" || fail "the metainfo does not name the screenshot at its size"
MANWARN=$(zcat "$WORK/root/usr/share/man/man6/tunnelthump.6.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$MANWARN" ] || fail "groff warns about the man page: $MANWARN"

# lintian: no errors; the warnings are listed for the record.
lintian --allow-root --tag-display-limit 0 "$BIN" "$DATA" > "$WORK/lintian.txt" 2>&1
grep -E '^E: ' "$WORK/lintian.txt" && fail "lintian reports errors"
grep -E '^W: ' "$WORK/lintian.txt" | sed 's/^/lintian warning: /'
echo "PASS: the packages hold the $(wc -l < "$WORK/packaged.txt") installed files; validators and lintian pass ($(grep -c '^W: ' "$WORK/lintian.txt") lintian warnings)"
