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
echo "make-shots: pictures in docs/shots"
