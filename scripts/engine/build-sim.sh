# Sourced by the engine's scripts: builds matgo-sim of the working tree or of a commit.
#
#   sim_of_tree BUILD-DIR      builds the working tree's simulator in BUILD-DIR, prints its path
#   sim_of_commit COMMIT       builds COMMIT's simulator in a folder of its own under
#                              ${MATGO_BENCH_CACHE:-/tmp/matgo-engine-builds}, kept between runs,
#                              and prints its path
#
# Both build RelWithDebInfo through ccache where there is one, with at most $JOBS (default 2)
# jobs, and only the simulator.

engine_configure() {
    local source=$1 build=$2
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$source")} CCACHE_NOHASHDIR=1
    fi
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            "${launcher[@]}" >/dev/null
    fi
    cmake --build "$build" --target matgo-sim -j "${JOBS:-2}" >/dev/null
}

sim_of_tree() {
    local build=$1
    engine_configure "$PWD" "$build"
    echo "$PWD/$build/sim/matgo-sim"
}

sim_of_commit() {
    local commit
    commit=$(git rev-parse --verify "$1^{commit}")
    local root=${MATGO_BENCH_CACHE:-/tmp/matgo-engine-builds}/$commit
    if [ ! -x "$root/build/sim/matgo-sim" ]; then
        mkdir -p "$root"
        if [ ! -d "$root/source" ]; then
            mkdir "$root/source"
            git archive "$commit" | tar -x -C "$root/source"
        fi
        engine_configure "$root/source" "$root/build"
    fi
    echo "$root/build/sim/matgo-sim"
}
