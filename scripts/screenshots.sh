#!/usr/bin/env bash
# Plays the game client under Xvfb and saves a picture of each window a player meets into the
# folder given (default: screenshots/): the login window, the board at the deal, the options
# window, a question panel in the middle of a hand, the result window, the result as the capture
# button saved it, and the item window. The client signs in to a game service of its own on a
# loopback port. Needs the packages of scripts/install-deps.sh (it installs what is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-screenshots}")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target velmora-tour

mkdir -p "$out"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x800x24" \
    build/tests/qt/velmora-tour --screenshots "$out"
echo "Pictures in $out"
