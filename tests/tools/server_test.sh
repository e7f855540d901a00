#!/usr/bin/env bash
# tools/server.sh starts the server with --port and --db in either order, among other options or alone: each
# start answers a request on the loopback port the server chose, and is stopped again.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
pid=""
watcher=""
# A killed test runs no trap (SIGKILL, a ctest timeout): a watcher of its own outlives it, then stops the server
# and removes the test's folder, so no start leaves a server running, whether or not it passes --parent.
# watch SERVER_PID TEST_PID
watch() {
    while kill -0 "$1" 2>/dev/null; do
        if ! kill -0 "$2" 2>/dev/null; then
            kill "$1" 2>/dev/null
            while kill -0 "$1" 2>/dev/null; do sleep 0.1; done
            rm -rf "$work"
            exit 0
        fi
        sleep 0.2
    done
}
stop() {
    [ -z "$watcher" ] || { kill "$watcher" 2>/dev/null || true; watcher=""; }
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=""
    fi
}
trap 'stop; rm -rf "$work"' EXIT

# ask HOST:PORT: the server's whole answer to a sysTime request, through bash's own socket (no HTTP client
# needs to be installed).
ask() {
    exec 3<>"/dev/tcp/${1%:*}/${1##*:}" || return 1
    printf 'POST /sysTime HTTP/1.1\r\nHost: %s\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}' "$1" >&3
    timeout 10 cat <&3
    exec 3<&-
}

# Port 0: the server takes a free loopback port and prints it. --parent stops it should this test be killed.
starts=(
    "--port 0 --db $work/one.db"
    "--db $work/two.db --port 0"
    "--settings $root/assets/values --db $work/three.db --threads 2 --port 0 --parent $$"
)
start=0
for options in "${starts[@]}"; do
    # Files of its own for each start: the shell opens them in the child it forks, so a file the last start
    # wrote could still show that server's "listening on" line here.
    start=$((start + 1))
    out="$work/out-$start.txt"
    err="$work/err-$start.txt"
    # shellcheck disable=SC2086 # the options are words
    ZH_SKIP_BUILD=1 bash "$root/tools/server.sh" $options >"$out" 2>"$err" &
    pid=$!
    watch "$pid" $$ >/dev/null 2>&1 </dev/null &
    watcher=$!
    # Up to 30 s: a loaded machine can be slow to start it.
    for _ in $(seq 300); do
        grep -q "^listening on " "$out" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    address="$(sed -n 's/^listening on //p' "$out" 2>/dev/null)"
    if [ -z "$address" ]; then
        cat "$out" "$err" 2>/dev/null || true
        echo "FAIL: tools/server.sh $options did not start the server"
        exit 1
    fi
    case "$address" in 127.0.0.1:[1-9]*) ;; *) echo "FAIL: tools/server.sh $options listens on $address"; exit 1 ;; esac
    answer="$(ask "$address" || true)"
    if [[ "$answer" != "HTTP/1.1 200 "* || "$answer" != *'"sysTime"'* ]]; then
        echo "FAIL: the server started by tools/server.sh $options answered \"${answer//$'\r'/}\" to sysTime"
        exit 1
    fi
    stop
    echo "ok: tools/server.sh $options answered on $address"
done
