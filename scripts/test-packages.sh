#!/usr/bin/env bash
# The package test, as root on a Debian 12 machine: builds the two Debian packages, checks them
# with lintian, installs them with apt-get, checks the installed menu entry and metadata with
# their validators, starts the installed game under Xvfb from its menu entry's Exec line and
# waits for its login window, starts the installed service as the matgo user on a scratch port
# and signs up on its page, then removes and purges both packages and shows what is left.
# It puts the machine back as it found it (packages, the matgo user, processes, files) and exits
# non-zero on any failure.
#
# Usage: scripts/test-packages.sh [BUILD-DIR [SHOTS-DIR]]
#   BUILD-DIR  the build folder, configured as scripts/test.sh configures its first (default build)
#   SHOTS-DIR  where the screenshot of the login window goes (default BUILD-DIR/package-test)
set -euo pipefail
cd "$(dirname "$0")/.."
export DEBIAN_FRONTEND=noninteractive

build="${1:-build}"
shots="${2:-$build/package-test}"
game_package=velmora-matgo
server_package=matgo-server
desktop_entry=/usr/share/applications/kr.velmora.matgo.desktop
metainfo=/usr/share/metainfo/kr.velmora.matgo.metainfo.xml
state_folder=/var/lib/matgo
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q)

step() { printf '\n== %s\n' "$*"; }
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

[[ $(id -u) == 0 ]] || fail "run it as root: it installs and removes packages"
for package in "$game_package" "$server_package"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [[ -z $status || $status == not-installed ]] ||
        fail "$package is on this machine ($status); the test would remove it"
done
# The purge deletes the service's data folder: never one that the test did not make.
[[ ! -e $state_folder ]] || fail "$state_folder exists; the test's purge would delete it"
user_existed=no
if getent passwd matgo >/dev/null; then
    user_existed=yes
fi

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
service_pid=""
cleanup() {
    local status=$?
    for pid in "$game_pid" "$service_pid" "$xvfb_pid"; do
        if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    for package in "$game_package" "$server_package"; do
        if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null |
            grep -qv '^not-installed$'; then
            "${apt[@]}" purge "$package" >/dev/null 2>&1 || dpkg --purge "$package" || true
        fi
    done
    if [[ $user_existed == no ]] && getent passwd matgo >/dev/null; then
        userdel matgo || true
    fi
    if [[ $user_existed == no ]] && getent group matgo >/dev/null; then
        groupdel matgo || true
    fi
    rm -rf "$work"
    if ((status != 0)); then
        echo "package test FAILED" >&2
    fi
    exit "$status"
}
trap cleanup EXIT

step "tools"
scripts/install-deps.sh
missing=()
for package in lintian desktop-file-utils appstream; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    "${apt[@]}" update
    "${apt[@]}" install --no-install-recommends "${missing[@]}"
fi

step "build the packages in $build"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATGO_WERROR=ON \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmora-matgo matgo-server
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
game_deb="$(realpath "$build"/${game_package}_*.deb)"
server_deb="$(realpath "$build"/${server_package}_*.deb)"

step "lintian"
lintian_status=0
lintian --fail-on error --display-info "$game_deb" "$server_deb" >"$work/lintian.txt" 2>&1 ||
    lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.txt" || true
((lintian_status == 0)) || fail "lintian found errors"
if dpkg-deb -c "$game_deb" | grep '/fonts/'; then
    fail "the game's package carries a font"
fi

step "install"
"${apt[@]}" install "$game_deb" "$server_deb"

step "validate the installed menu entry and metadata"
desktop-file-validate "$desktop_entry"
echo "desktop-file-validate: $desktop_entry OK"
appstreamcli validate --no-net "$metainfo"
[[ $(identify -format '%wx%h' /usr/share/icons/hicolor/48x48/apps/velmora-matgo.png) == 48x48 ]] ||
    fail "the 48 px icon is not 48 x 48"
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify /usr/lib/systemd/system/matgo-server.service
    echo "systemd-analyze verify: unit OK"
fi

step "the maintainer scripts' user and data folder"
getent passwd matgo
IFS=: read -r _ _ uid _ _ home shell < <(getent passwd matgo)
((uid < 1000)) || fail "matgo is not a system user (uid $uid)"
[[ $home == "$state_folder" && $shell == /usr/sbin/nologin ]] || fail "matgo's home or shell"
stat -c '%U:%G %a %n' "$state_folder"
[[ $(stat -c '%U:%G %a' "$state_folder") == "matgo:matgo 750" ]] || fail "$state_folder's owner or mode"
# Configuring again (a reinstall) finds the user and the folder and leaves them as they are.
"${apt[@]}" install --reinstall "$server_deb" >/dev/null
[[ $(stat -c '%U:%G %a' "$state_folder") == "matgo:matgo 750" ]] || fail "the reinstall changed $state_folder"

step "the game from its menu entry, under Xvfb"
exec_line="$(sed -n 's/^Exec=//p' "$desktop_entry" | sed -E 's/ ?%[fFuUdDnNickvm]//g')"
echo "Exec line: $exec_line"
mkdir -p "$work/home" "$work/tmp" "$shots"
install -d -m 0700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start"
display=":$(cat "$work/display")"
# Its own home and temporary folder: no settings of this machine's user, and no running copy
# of the game answering in its place.
env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" HOME="$work/home" \
    TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" sh -c "exec $exec_line" \
    >"$work/game.log" 2>&1 &
game_pid=$!
login=""
for _ in $(seq 150); do
    login="$(LANG=C.UTF-8 xwininfo -display "$display" -root -tree |
        grep -E '"[^"]*벨모라맞고[^"]*".* 350x354\+' || true)"
    [[ -n $login ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
done
[[ -n $login ]] || {
    cat "$work/game.log" >&2
    fail "no login window"
}
echo "login window:$login"
echo "program: $(readlink "/proc/$game_pid/exe")"
[[ $(readlink "/proc/$game_pid/exe") == /usr/lib/velmora-matgo/velmora-matgo ]] ||
    fail "the menu entry did not start the installed program"
sleep 1
import -display "$display" -window root "$shots/package-login.png"
echo "screenshot: $shots/package-login.png"
kill "$game_pid"
wait "$game_pid" || true
game_pid=""

step "the service as the matgo user on a scratch port"
as_matgo=(setpriv --reuid=matgo --regid=matgo --init-groups --)
"${as_matgo[@]}" /usr/bin/matgo-server serve --listen 127.0.0.1:0 \
    --db "sqlite:$state_folder/game.db" >"$work/service.log" 2>&1 &
service_pid=$!
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/.*serving on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/service.log")"
    [[ -n $port ]] && break
    kill -0 "$service_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $port ]] || {
    cat "$work/service.log" >&2
    fail "the service did not start"
}
echo "serving on 127.0.0.1:$port as $(ps -o user= -p "$service_pid")"
site="http://127.0.0.1:$port/"
# The sign-up form, found from the home page's links.
join_link="$(curl -fsS "$site" | grep -o 'href="[^"]*"' | sed 's/^href="//; s/"$//' |
    grep -E 'member/join|redir\.asp\?no=1' | head -n 1)"
[[ -n $join_link ]] || fail "no sign-up link on the home page"
join_url="$(curl -fsSL -o "$work/join.html" -w '%{url_effective}' "$site${join_link#/}")"
echo "sign-up form: $join_url"
for field in name password password2 sex; do
    grep -q "name=\"$field\"" "$work/join.html" || fail "the sign-up form has no $field field"
done
grep -q '<form method="post"' "$work/join.html" || fail "no form on the sign-up page"
name="pkg$RANDOM"
code="$(curl -sS -o "$work/joined.html" -w '%{http_code}' --data-urlencode "name=$name" \
    --data-urlencode "password=package-test" --data-urlencode "password2=package-test" \
    --data-urlencode "sex=M" "$join_url")"
if [[ $code != 200 ]] || ! grep -q '가입을 축하합니다' "$work/joined.html"; then
    fail "sign-up answered $code: $(sed 's/<[^>]*>//g' "$work/joined.html" | tr -s ' \n' ' ')"
fi
echo "signed up as $name"
kill -TERM "$service_pid"
wait "$service_pid" || fail "the service did not stop cleanly"
service_pid=""
"${as_matgo[@]}" /usr/bin/matgo-server --db "sqlite:$state_folder/game.db" user show "$name"
echo
ls -la "$state_folder"
[[ $(stat -c '%U %a' "$state_folder/game.db") == "matgo 600" ]] || fail "the store's owner or mode"

step "remove"
"${apt[@]}" remove "$game_package" "$server_package"
echo "left after removal:"
remaining=()
for package in "$game_package" "$server_package"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || echo gone)"
    echo "$package: $status"
    [[ $status == config-files ]] && remaining+=("$package")
done
ls -la "$state_folder"
find /etc/systemd /var/lib/systemd -name '*matgo*' -printf '%p -> %l\n' 2>/dev/null
[[ -f $state_folder/game.db ]] || fail "removal deleted the store"

step "purge"
# A package without configuration files is gone with its removal; the service's stays known to
# dpkg until its purge, for its postrm to delete the data.
((${#remaining[@]} > 0)) || fail "nothing left to purge: the removal already deleted the data"
"${apt[@]}" purge "${remaining[@]}"
echo "left after purging:"
for package in "$game_package" "$server_package"; do
    echo "$package: $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || echo gone)"
done
getent passwd matgo || true
leftovers=()
for path in "$state_folder" /usr/lib/velmora-matgo /usr/games/velmora-matgo /usr/bin/matgo-server \
    /usr/share/doc/matgo-server /usr/lib/systemd/system/matgo-server.service \
    "$desktop_entry" "$metainfo"; do
    [[ -e $path ]] && leftovers+=("$path")
done
mapfile -t -O "${#leftovers[@]}" leftovers < <(find /etc/systemd /var/lib/systemd \
    -name '*matgo*' 2>/dev/null)
if ((${#leftovers[@]} > 0)); then
    fail "left after purging: ${leftovers[*]}"
fi
echo "no file of either package, no data folder, no unit state; the matgo system user stays"
echo "(Debian's practice; the test deletes it when it made it)"

step "package test passed"
