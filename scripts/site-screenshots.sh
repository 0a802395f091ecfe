#!/bin/sh
# Screenshots of every page of the game service's site, at 1000 and at 375 pixels wide, taken
# with headless Chromium, and of the panels the game embeds, rendered in a QTextBrowser of the
# panel's size as the game shows them.
#
#   scripts/site-screenshots.sh [BUILD-DIR] [OUT-DIR]
#
# BUILD-DIR (default: build) holds server/matgo-server; OUT-DIR (default: BUILD-DIR/site-shots)
# receives site-NAME-1000.png, site-NAME-375.png and panel-NAME.png. A scratch SQLite store with
# a few players is made in a temporary folder; the service listens on a free loopback port.
# Needs chromium, python3, curl, ImageMagick and the Qt 6 development files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/site-shots}
server=$build/server/matgo-server
[ -x "$server" ] || { echo "no $server: build the target matgo-server first" >&2; exit 1; }
command -v chromium >/dev/null || { echo "chromium is not installed" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $proxy_pid $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
proxy_pid=
server_pid=
db=sqlite:$work/site.db

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

add_user() { # NAME BALANCE [--contest]
    name=$1 balance=$2
    shift 2
    echo "password" | "$server" --db "$db" user add "$name" --password-stdin --balance "$balance" "$@"
}

add_user 고수왕 9876543210987654 --contest
add_user 초보 2500
add_user 벨모라맞고의최고수열두자 123456789
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17; do
    add_user "맞고$i" $((100000 + i * 3571))
done
"$server" --db "$db" items grant 고수왕 1 3
"$server" --db "$db" items grant 고수왕 6 2
printf '이번 주말 게임대회가 열립니다!\n참가 신청은 홈페이지의 [게임대회]에서 하십시오.\n' |
    "$server" --db "$db" news set --stdin

# This month's figures, as result reports would have left them.
python3 - "$work/site.db" <<'PY'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1])
month = time.strftime("%Y-%m")
rows = [("고수왕", 41, 12, 3, "12345678"), ("초보", 2, 9, 0, "-97500"),
        ("벨모라맞고의최고수열두자", 123, 456, 7, "98765432109")]
rows += [("맞고%d" % i, i, 20 - i, i % 3, str((i - 8) * 4321)) for i in range(1, 18)]
for name, w, l, d, won in rows:
    db.execute("INSERT INTO monthly_stats (account_id, month, wins, losses, draws, money_won) "
               "SELECT id, ?, ?, ?, ?, ? FROM accounts WHERE name = ?", (month, w, l, d, won, name))
    db.execute("UPDATE accounts SET wins = wins + ?, losses = losses + ?, draws = draws + ? "
               "WHERE name = ?", (w, l, d, name))
db.commit()
PY

port=$(free_port)
"$server" serve --listen "127.0.0.1:$port" --db "$db" \
    --operator-contact "matgo-help@example.org" 2>"$work/server.log" &
server_pid=$!
until curl -fs "http://127.0.0.1:$port/" >/dev/null; do sleep 0.2; done

convert -size 640x400 gradient:'#1d3b2a-#3d7a52' -font "$root/resources/fonts/NanumGothicBold.ttf" \
    -gravity center -pointsize 40 \
    -fill '#ffd84a' -annotate 0 'GO x3' "$work/capture.jpg"
curl -fs -F name=고수왕 -F password=password -F "capture=@$work/capture.jpg;type=image/jpeg" \
    "http://127.0.0.1:$port/capture" >/dev/null

# A proxy in front of the service, so that the answer to a sent form can be shown at its own
# address: "?shot=FORM" turns the GET into a POST of one of the forms below.
proxy_port=$(free_port)
python3 - "$port" "$proxy_port" <<'PY' &
import http.server, sys, urllib.request, urllib.parse
service, own = int(sys.argv[1]), int(sys.argv[2])
forms = {
    "post": {"name": "고수왕", "password": "password"},
    "wrong": {"name": "고수왕", "password": "not-his-password"},
    "taken": {"name": "고수왕", "password": "password", "password2": "password", "sex": "F"},
    "signed-out": {"item": "1", "count": "2"},
}
class Proxy(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path, _, query = self.path.partition("?")
        data = None
        if query.startswith("shot=") and query[5:] in forms:
            data = urllib.parse.urlencode(forms[query[5:]]).encode()
        else:
            path = self.path
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (service, path), data=data)
        try:
            reply = urllib.request.urlopen(request)
        except urllib.error.HTTPError as error:
            reply = error
        body = reply.read()
        self.send_response(reply.status)
        for name in ("Content-Type", "Content-Security-Policy", "Cache-Control"):
            if reply.headers.get(name):
                self.send_header(name, reply.headers[name])
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", own), Proxy).serve_forever()
PY
proxy_pid=$!
until curl -fs "http://127.0.0.1:$proxy_port/" >/dev/null; do sleep 0.2; done
site=http://127.0.0.1:$proxy_port

shoot() { # NAME PATH
    for width in 1000 375; do
        chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
            --disable-background-networking --disable-component-update --disable-sync \
            --host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" \
            --user-data-dir="$work/chromium" --hide-scrollbars --virtual-time-budget=10000 \
            --window-size="$width,1400" \
            --screenshot="$out/site-$1-$width.png" "$site$2" >/dev/null 2>&1
    done
    echo "site-$1: $(printf %.60s "$2")"
}

shoot home /
shoot join /member/join
shoot join-taken '/member/join?shot=taken'
shoot me-form /member/me
shoot me-wrong '/member/me?shot=wrong'
shoot me '/member/me?shot=post'
shoot ranking '/ranking?name=%EC%B4%88%EB%B3%B4'
shoot topup /member/topup
shoot topup-message '/member/topup?shot=post'
shoot lost /member/lost
shoot items /shop/items
shoot items-signed-out '/shop/items?shot=signed-out'
shoot contest /contest
shoot capture /capture
shoot news /news
shoot bye /bye
shoot missing /member/nothing
shoot long-address "/member/me?$(head -c 20000 /dev/zero | tr '\0' x)"

# The panels, in a QTextBrowser of the size the game gives each.
shot_tool=$work/panel_shot
g++ -std=c++20 -O1 -fPIC "$root/scripts/site-screenshots/panel_shot.cpp" -o "$shot_tool" \
    $(pkg-config --cflags --libs Qt6Widgets)
panel() { # NAME PATH WIDTH HEIGHT
    curl -fs "http://127.0.0.1:$port/$2" -o "$work/$1.html"
    QT_QPA_PLATFORM=offscreen "$shot_tool" "$root/resources/fonts/NanumGothic.ttf" \
        "$work/$1.html" "http://127.0.0.1:$port/$2" "$3" "$4" "$out/panel-$1.png"
}
panel ranking 'ad/web3.asp?sid=%EC%B4%88%EB%B3%B4' 197 450
panel ad ad/ad.asp 197 120
panel result 'ad/result2.asp?sflag=' 198 204
panel news today/gostop.asp 500 400
panel banner ad/login.asp 350 84
echo "screenshots in $out"
