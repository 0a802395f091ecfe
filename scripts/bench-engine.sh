#!/usr/bin/env bash
# The engine's speed against an earlier commit: builds the simulator of the working tree and of
# BASE (default main), then prints side by side, for headless hands (matgo-sim --user robot, one
# thread):
#   hands per second        the median of RUNS runs of HANDS hands each, the two builds taking
#                           turns so that both see the same load
#   instructions per hand   counted by callgrind, (I(2N) - I(N)) / N with N = COUNTED hands, so
#                           the start-up is left out
#   allocations per hand    counted by valgrind's memcheck (which sees jemalloc's allocations
#                           too), the same way
#
#   scripts/bench-engine.sh [BASE]
#
# BUILD names the working tree's build folder (default build), or CURRENT_SIM a simulator to
# take as the working tree's as it is (a profile-guided build: scripts/build-sim-pgo.sh); HANDS
# (default 30000), RUNS (default 5), COUNTED (default 500), SEED (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/engine/build-sim.sh

base=${1:-main}
hands=${HANDS:-30000}
runs=${RUNS:-5}
counted=${COUNTED:-500}
seed=${SEED:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
current_sim=${CURRENT_SIM:-$(sim_of_tree "${BUILD:-build}")}
base_sim=$(sim_of_commit "$base")

play() {
    "$1" --hands "$2" --seed "$seed" --threads 1 --user robot --json
}

rate() {
    play "$1" "$hands" | python3 -c 'import json,sys; print(json.load(sys.stdin)["hands_per_second"])'
}

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --hands "$2" --seed "$seed" \
        --threads 1 --user robot --json 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

allocations() {
    valgrind --soname-synonyms=somalloc=libjemalloc.so.2 "$1" --hands "$2" --seed "$seed" \
        --threads 1 --user robot --json 2>&1 >/dev/null |
        sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}

per_hand() {
    local small big
    small=$("$1" "$2" "$counted")
    big=$("$1" "$2" "$((2 * counted))")
    echo $(((big - small) / counted))
}

: >"$work/current" && : >"$work/base"
for _ in $(seq "$runs"); do
    rate "$base_sim" >>"$work/base"
    rate "$current_sim" >>"$work/current"
done

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-24s %14s %14s\n' "" "$(git rev-parse --short "$base")" "working tree"
printf '%-24s %14.0f %14.0f\n' "hands per second" "$(median "$work/base")" \
    "$(median "$work/current")"
printf '%-24s %14s %14s\n' "instructions per hand" "$(per_hand instructions "$base_sim")" \
    "$(per_hand instructions "$current_sim")"
printf '%-24s %14s %14s\n' "allocations per hand" "$(per_hand allocations "$base_sim")" \
    "$(per_hand allocations "$current_sim")"
echo "($runs alternated runs of $hands hands, seed $seed, --user robot, one thread;" \
    "counts over $counted hands)"
