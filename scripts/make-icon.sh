#!/usr/bin/env bash
# Regenerates the program's icon in packaging/icons/ (hicolor PNGs and the SVG) from the card
# drawings in resources/art/. Needs Debian's python3-pil and python3-fonttools; building and
# packaging do not, since the generated icons are committed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/resources/art"
/usr/bin/python3 icon.py "$root/packaging/icons"
