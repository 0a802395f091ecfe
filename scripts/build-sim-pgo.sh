#!/usr/bin/env bash
# A profile-guided build of the simulator of COMMIT (default HEAD): builds matgo-sim instrumented,
# plays training hands with it (both user modes, a seed of their own), rebuilds it in the same
# folder with the recorded profile, and prints the path of the result. The folder,
# ${MATGO_BENCH_CACHE:-/tmp/matgo-engine-builds}/COMMIT-pgo, is kept between runs.
#
#   scripts/build-sim-pgo.sh [COMMIT]
#   CURRENT_SIM=$(scripts/build-sim-pgo.sh) scripts/bench-engine.sh BASE
#   CURRENT_SIM=$(scripts/build-sim-pgo.sh) scripts/check-engine-unchanged.sh BASE
#
# JOBS sets the build's jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
root=${MATGO_BENCH_CACHE:-/tmp/matgo-engine-builds}/$commit-pgo
build=$root/build
jobs=${JOBS:-2}

if [ ! -x "$build/sim/matgo-sim" ] || [ ! -f "$root/done" ]; then
    rm -rf "$root"
    mkdir -p "$root/source"
    git archive "$commit" | tar -x -C "$root/source"
    configure() {
        cmake -S "$root/source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DMATGO_BUILD_QT=OFF -DCMAKE_CXX_FLAGS="$1" >/dev/null
    }
    # The profile lies next to each object, so both builds use the same folder.
    configure "-fprofile-generate -fprofile-update=single"
    cmake --build "$build" --target matgo-sim -j "$jobs" >/dev/null
    "$build/sim/matgo-sim" --hands 20000 --seed 7 --threads 1 --user robot --json >/dev/null
    "$build/sim/matgo-sim" --hands 5000 --seed 7 --threads 1 --user timeout --json >/dev/null
    configure "-fprofile-use -fprofile-partial-training -Wno-missing-profile"
    cmake --build "$build" --target matgo-sim -j "$jobs" >/dev/null
    touch "$root/done"
fi
echo "$build/sim/matgo-sim"
