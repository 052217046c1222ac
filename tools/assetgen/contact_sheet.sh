#!/bin/sh
# Review aid: contact_sheet.sh <runtime folder> <out.png>
# Puts every generated picture on one labelled PNG (raw and Targa files converted first).
set -e
dir="$1"; out="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in "$dir"/Data/*.bmp "$dir"/Data/*.raw "$dir"/Data/*.tga; do
  name=$(basename "$f")
  case "$name" in
    lightbasel.raw) convert -size 256x256 -depth 8 "rgb:$f" -flip "$tmp/$name.png" ;;
    *.raw) convert "bmp:$f" "$tmp/$name.png" ;;
    *) convert "$f" "$tmp/$name.png" ;;
  esac
done
montage -label '%t' -pointsize 10 -geometry 128x128+4+4 -tile 12x -background '#404040' -fill white \
  "$tmp"/*.png "$out"
echo "contact sheet: $out"
