#!/usr/bin/env bash
# Makes the pictures of the user guide: runs every script of docs/scripts
# headless in a fresh folder holding the example problem, and writes the shots
# into docs/shots. Usage: tools/make-shots.sh path/to/kynex
set -euo pipefail
kynex=$(readlink -f "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/docs/shots"
mkdir -p "$out"
for script in "$top"/docs/scripts/*.script; do
  work=$(mktemp -d)
  cp "$top/examples/HOOD.kyx" "$top/examples/latest" "$work/"
  (cd "$work" && "$kynex" --headless --script "$script" --shots "$out") ||
    { echo "make-shots: $(basename "$script") failed" >&2; rm -rf "$work"; exit 1; }
  rm -rf "$work"
done
rm -f "$out"/*.txt  # the guide shows the pictures only
# The command line's pictures of the example: the plots, the map with its
# axes, and the DXF drawing as a CAD program shows its layers.
work=$(mktemp -d)
"$kynex" plot "$top/examples/HOOD.kyx" --png "$out/plot.png"
"$kynex" map "$top/examples/HOOD.kyx" --side left --grid 320x240 --png "$out/map-axes.png"
"$kynex" animate "$top/examples/HOOD.kyx" --dxf "$work/hood.dxf"
/usr/bin/python3 "$top/tools/dxf-preview.py" "$work/hood.dxf" "$work/hood.svg"
rsvg-convert "$work/hood.svg" -o "$out/dxf.png"
rm -rf "$work"
echo "make-shots: pictures in docs/shots"
