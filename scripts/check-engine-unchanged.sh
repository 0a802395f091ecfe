#!/usr/bin/env bash
# Shows that a change to the engine changed no behaviour: the simulator's tallies over HANDS hands
# (default 200000) in both user modes (--user timeout and --user robot, the same seed) must be
# byte-identical to those of BASE (default main), leaving out the timings, and the core's tests
# (which hold the traces of every laid-out deal) must pass.
#
#   scripts/check-engine-unchanged.sh [BASE]
#
# BUILD names the working tree's build folder (default build), or CURRENT_SIM a simulator to take
# as the working tree's as it is (a profile-guided build: scripts/build-sim-pgo.sh); THREADS the threads each run uses
# (default 2; the tallies do not depend on it); SEED (default 1). The base's tallies are kept next
# to its build, so a second check against the same commit plays only the working tree's hands.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/engine/build-sim.sh

base=${1:-main}
hands=${HANDS:-200000}
threads=${THREADS:-2}
seed=${SEED:-1}
build=${BUILD:-build}
core_tests=(test_engine test_scoring test_opponent test_shell test_sim test_windows test_records
    test_replay test_expert)

current_sim=${CURRENT_SIM:-$(sim_of_tree "$build")}
base_sim=$(sim_of_commit "$base")

tallies() {
    "$1" --hands "$hands" --seed "$seed" --threads "$threads" --user "$2" --json |
        sed -e 's/,"seconds":[^,}]*//' -e 's/,"hands_per_second":[^,}]*//'
}

status=0
for mode in timeout robot; do
    kept="$(dirname "$(dirname "$base_sim")")/tallies-$mode-$hands-$seed.json"
    if [ ! -s "$kept" ]; then
        tallies "$base_sim" "$mode" >"$kept.part" && mv "$kept.part" "$kept"
    fi
    if tallies "$current_sim" "$mode" | cmp -s - "$kept"; then
        echo "tallies --user $mode: identical to $(git rev-parse --short "$base")"
    else
        echo "tallies --user $mode: DIFFER from $(git rev-parse --short "$base")"
        diff <(tr ',' '\n' <"$kept") <(tallies "$current_sim" "$mode" | tr ',' '\n') || true
        status=1
    fi
done

cmake --build "$build" --target "${core_tests[@]}" -j "${JOBS:-2}" >/dev/null
data="$PWD/tests/data"
for test in "${core_tests[@]}"; do
    # As CTest runs them: in the tests' build folder, with the test data named.
    if ! (cd "$build/tests" && MATGO_TEST_DATA="$data" "./$test" --gtest_brief=1 \
        >"../$test.log" 2>&1); then
        echo "$test: FAILED (see $build/$test.log)"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "core tests: all passed"
exit "$status"
