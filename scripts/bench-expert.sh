#!/usr/bin/env bash
# The expert level "고수" against the described computer's rules: plays HANDS hands with the
# expert on the computer's side (matgo-sim --computer expert --user robot --rollouts ROLLOUTS),
# then the same hands with the expert on the user's side against the described computer
# (--user expert), to see that its advantage is not the seat's. For each it prints the expert's
# share of the decided hands won, the money of the run, the time its decisions took (p50, p95,
# max) and the rollouts (hands played) per decision.
#
#   scripts/bench-expert.sh [HANDS] [ROLLOUTS] [SEED]      defaults: 10000 64 1
#
# BUILD names the build folder (default build; its matgo-sim is built first), or SIM a matgo-sim
# to run as it is; THREADS the hands played side by side (default 2, each searching on its own
# thread); SIDES the sides the expert plays (default "computer user").
set -euo pipefail
cd "$(dirname "$0")/.."

hands=${1:-10000}
rollouts=${2:-64}
seed=${3:-1}
build=${BUILD:-build}
threads=${THREADS:-2}
sim=${SIM:-}
sides=${SIDES:-computer user}

if [ -z "$sim" ]; then
    cmake --build "$build" --target matgo-sim >/dev/null
    sim="$build/sim/matgo-sim"
fi

for side in $sides; do
    case "$side" in
        computer) players=(--user robot --computer expert) ;;
        user) players=(--user expert --computer normal) ;;
        *) echo "bench-expert: SIDES takes computer and user, not $side" >&2; exit 2 ;;
    esac
    started=$(date +%s)
    json=$("$sim" --hands "$hands" --seed "$seed" --threads "$threads" "${players[@]}" \
        --rollouts "$rollouts" --json)
    ended=$(date +%s)

    python3 - "$json" "$rollouts" "$seed" "$threads" "$((ended - started))" "$side" <<'PY'
import json, sys
run = json.loads(sys.argv[1])
rollouts, seed, threads, wall, side = sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6]
decided = run["user_wins"] + run["computer_wins"]
won = run["computer_wins"] if side == "computer" else run["user_wins"]
share = 100.0 * won / decided if decided else 0.0
print(f"the expert on the {side}'s side, against the described computer's rules")
print(f"hands                  {run['hands']} (seed {seed}, {threads} at a time)")
print(f"sampled deals          {rollouts} per decision, each played for every candidate")
print(f"decided hands          {decided} ({run['draws']} draws)")
print(f"expert won             {won} = {share:.1f} % of the decided hands")
print(f"computer's money       {run['computer_money']:+d} (stake 100 a point)")
print(f"decisions searched     {run['expert_decisions']}")
print(f"decision time          p50 {run['decision_ms_p50']:.1f} ms, "
      f"p95 {run['decision_ms_p95']:.1f} ms, max {run['decision_ms_max']:.1f} ms")
print(f"rollouts per decision  {run['rollouts_per_decision']:.1f} "
      f"({run['deals_per_decision']:.1f} sampled deals agreed with the hand)")
print(f"invariant violations   {run['invariant_violations']}")
print(f"wall time              {wall} s")
print()
PY
done
