#!/usr/bin/env bash
# Regenerates the picture pack in resources/images/ from the drawing sources in resources/art/,
# its manifest, and the contact sheets in docs/art/. Needs Debian's python3-pil and imagemagick;
# building and running the game do not, since the generated pictures are committed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
images="$root/resources/images"
staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT

python=/usr/bin/python3
mkdir -p "$images" "$root/docs/art"
"$python" "$root/resources/art/make_pictures.py" "$staging" "$images/MANIFEST.md"

for staged in "$staging"/*.png; do
    name="$(basename "$staged" .png)"  # e.g. img_groom.jpg
    case "$name" in
        *.jpg) convert "$staged" -sampling-factor 1x1 -quality 92 -strip "$images/$name" ;;
        *.gif) convert "$staged" +dither -strip "$images/$name" ;;
        *.png)
            # A picture with transparency (the icon) keeps it; the others are plain RGB.
            format=PNG24
            if [ "$(identify -format '%[channels]' "$staged")" = srgba ]; then format=PNG32; fi
            convert "$staged" -strip "$format:$images/$name" ;;
    esac
done

"$python" "$root/resources/art/contact_sheet.py" "$images" "$root/docs/art"
du -sh "$images"
