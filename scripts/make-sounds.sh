#!/usr/bin/env bash
# Makes the game's sounds from the sources in resources/sound-sources: effects synthesised with
# sox (effects.txt) and Korean lines spoken by espeak-ng in two voices shaped with sox (voices.txt,
# lines.txt). Writes resources/sounds/NAME.wav and resources/sounds/FOLDER/NAME.wav, PCM mono
# 16-bit 22,050 Hz. Needs espeak-ng and sox; building and testing the game need neither, since the
# generated files are committed.
set -euo pipefail
set -f  # recipe arguments are split into words, never expanded as file patterns

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sources="$root/resources/sound-sources"
out="$root/resources/sounds"

for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is not installed" >&2; exit 1; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Every sound ends up in the one format the game ships, at the recipe's peak level.
finish() {
    local from="$1" to="$2" level="$3"
    sox -V1 "$from" -r 22050 -c 1 -b 16 -e signed-integer "$to" gain -n "$level"
}

# Skips comments and blank lines.
recipe_lines() {
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$1"
}

make_effects() {
    local name level args
    while read -r name level args; do
        sox -V1 -n -r 22050 -c 1 "$scratch/effect.wav" $args
        finish "$scratch/effect.wav" "$out/$name.wav" "$level"
    done < <(recipe_lines "$sources/effects.txt")
}

# speak FOLDER VOICE PITCH SPEED "EFFECTS" NAME TEXT
speak() {
    local folder="$1" voice="$2" pitch="$3" speed="$4" effects="$5" name="$6" text="$7"
    espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$scratch/spoken.wav" -- "$text"
    # Silence trimmed at both ends, a breath of it put back, then the voice's own shape.
    sox -V1 "$scratch/spoken.wav" "$scratch/shaped.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse $effects pad 0.02 0.06
    finish "$scratch/shaped.wav" "$out/$folder/$name.wav" -1
}

make_voices() {
    local folder voice pitch speed effects name text
    while read -r folder voice pitch speed effects; do
        mkdir -p "$out/$folder"
        while read -r name text; do
            speak "$folder" "$voice" "$pitch" "$speed" "$effects" "$name" "$text"
        done < <(recipe_lines "$sources/lines.txt")
    done < <(recipe_lines "$sources/voices.txt")
}

rm -rf "$out"
mkdir -p "$out"
make_effects
make_voices
echo "make-sounds: $(find "$out" -name '*.wav' | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
