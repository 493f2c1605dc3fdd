#!/usr/bin/env bash
# Renders the PNG sizes of the icon from spravka.svg (needs ImageMagick and,
# for it to read SVG, librsvg2-bin). Run by hand after changing the drawing;
# the PNGs are kept in the tree. spravka-symbolic.svg is drawn by hand.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# No dates or extra chunks, so that a second run gives the same bytes.
png=(-depth 8 -strip -define png:exclude-chunks=date,time)
for size in 16 24 32 48 64 128 256 512; do
  convert -background none -density 384 "$here/spravka.svg" -resize "${size}x${size}" "${png[@]}" \
    "$here/spravka-$size.png"
done
echo "icons: $here/spravka-*.png"
