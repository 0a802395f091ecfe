#!/usr/bin/env bash
# Result reports per second beside nginx's static rate, on SQLite and on PostgreSQL, at 16 and
# 64 clients: scripts/bench-service.sh [BUILD-DIR] [SECONDS] [-- BENCH OPTIONS...]
#
# The two rates take turns five times in each run (--rounds 5), so that both see the same load of
# a shared machine; SECONDS (default 10) is each phase's total. Each run also prints the processor
# time per request of nginx (master and workers) and of the service (its own process: front and
# committer, none of the clients', none of PostgreSQL's), over their own turns.
#
# PostgreSQL is a scratch cluster in a temporary folder with its durable defaults (fsync on,
# synchronous commit), listening on a socket in that folder only; it is removed at the end.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
[[ ${1:-} == -- ]] && shift
bench="$build/server/bench/matgo-server-bench"
pgbin=/usr/lib/postgresql/15/bin

if [[ ! -x $bench ]]; then
    echo "build matgo-server-bench first: cmake --build $build --target matgo-server-bench" >&2
    exit 2
fi

folder=$(mktemp -d /tmp/matgo-bench-pg-XXXXXX)
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
    chown postgres "$folder"
    as_owner=(runuser -u postgres --)
fi
user=$(if [[ $(id -u) -eq 0 ]]; then echo postgres; else id -un; fi)

stop_cluster() {
    "${as_owner[@]}" "$pgbin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$folder"
}
trap stop_cluster EXIT

"${as_owner[@]}" "$pgbin/initdb" -D "$folder/data" -A trust -U "$user" -E UTF8 \
    --locale=C.UTF-8 >"$folder/initdb.log" 2>&1
"${as_owner[@]}" "$pgbin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
    -o "-k $folder -c listen_addresses= -p 5432 -c max_connections=300" start >/dev/null
postgres="host=$folder port=5432 dbname=postgres user=$user"

for clients in 16 64; do
    echo "== SQLite, $clients clients"
    "$bench" --versus-nginx --rounds 5 --clients "$clients" --users "$clients" \
        --seconds "$seconds" "$@"
    echo "== PostgreSQL, $clients clients"
    "${as_owner[@]}" psql -q -h "$folder" -U "$user" -d postgres \
        -c "DROP SCHEMA public CASCADE; CREATE SCHEMA public;" >/dev/null
    "$bench" --versus-nginx --rounds 5 --db "$postgres" --clients "$clients" --users "$clients" \
        --seconds "$seconds" "$@"
done
