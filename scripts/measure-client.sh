#!/usr/bin/env bash
# Measures the game client under Xvfb against a game service of its own (a separate process, so
# that only the client's own work is counted): the time from start to the login window, the CPU
# share while idle at the start screen for 30 s and over a whole hand left to its time-outs
# (a few minutes), and the resident memory after that hand.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target velmora-tour matgo-server

scratch="$(mktemp -d)"
server_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
database="sqlite:$scratch/game.db"
password="measure-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')"
printf '%s\n' "$password" | build/server/matgo-server --db "$database" user add measurer \
    --password-stdin >/dev/null
build/server/matgo-server serve --listen "127.0.0.1:$port" --db "$database" \
    >"$scratch/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    curl --silent --max-time 1 --output /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.2
done

printf '%s\n' "$password" | env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x800x24" \
    build/tests/qt/velmora-tour --measure --server "http://127.0.0.1:$port/" \
    --name measurer --password-stdin
