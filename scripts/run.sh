#!/usr/bin/env bash
# Runs the game on a fresh Debian 12 desktop: installs what is missing, builds, starts the local
# game service when nothing answers at the game's server address, creates a demo account the
# first time, and opens the game window. The server address is the game's "ServerUrl" setting.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display: run it on a desktop, or without one as: xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh" >&2
    exit 1
fi

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target velmora-matgo matgo-server

config_file="${XDG_CONFIG_HOME:-$HOME/.config}/Velmora/Velmora.ini"
data_folder="${XDG_DATA_HOME:-$HOME/.local/share}/velmora-matgo"
server_url=""
if [[ -f "$config_file" ]]; then
    server_url="$(sed -n 's/^ServerUrl=//p' "$config_file" | head -n 1)"
fi
server_url="${server_url:-http://127.0.0.1:8631/}"

answers() {
    curl --silent --max-time 2 --output /dev/null "$1"
}

if ! answers "$server_url"; then
    hostport="$(printf '%s' "$server_url" | sed -E 's#^[a-z]+://##; s#/.*$##')"
    case "$hostport" in
        127.0.0.1:* | localhost:*) ;;
        *)
            echo "The game service at $server_url does not answer." >&2
            exit 1
            ;;
    esac
    mkdir -p "$data_folder"
    chmod 700 "$data_folder"
    database="sqlite:$data_folder/game.db"
    password_file="$data_folder/demo-password"
    if [[ ! -f "$password_file" ]]; then
        demo_name="demo$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')"
        (umask 077 && head -c 12 /dev/urandom | base64 | tr -d '/+=' >"$password_file")
        build/server/matgo-server --db "$database" user add "$demo_name" --password-stdin \
            <"$password_file" >/dev/null
        echo "$demo_name" >"$data_folder/demo-name"
        echo "Demo account created: $demo_name (password in $password_file)"
    fi
    build/server/matgo-server serve --listen "$hostport" --db "$database" \
        >>"$data_folder/server.log" 2>&1 &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        answers "$server_url" && break
        sleep 0.2
    done
    echo "Game service on $server_url (log in $data_folder/server.log)."
    if [[ -f "$data_folder/demo-name" ]]; then
        echo "Sign in as $(cat "$data_folder/demo-name"); the password is in $password_file."
    fi
fi

build/app/velmora-matgo
