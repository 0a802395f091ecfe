#!/usr/bin/env bash
# Runs the game on a fresh Debian 12 machine: installs what is missing, builds, and starts it.
# The game window is not built yet, so for now this plays hands in the simulator (the same game
# engine on virtual time) and prints their summary. Arguments go to matgo-sim; without any, it
# plays 1000 hands as a user who plays by the computer's rules.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target matgo-sim

if (($# == 0)); then
    set -- --hands 1000 --seed "$(date +%s)" --user robot
fi
exec build/sim/matgo-sim "$@"
