#!/usr/bin/env bash
# Measures the game client under Xvfb: the time from start to the login window, the CPU share
# while idle at the start screen for 30 s and over a whole hand left to its time-outs (a few
# minutes), and the resident memory after that hand. The client signs in to a game service on a
# loopback port in the same process, idle apart from the login and the hand's report.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target velmora-tour

env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x800x24" build/tests/qt/velmora-tour --measure
