#!/usr/bin/env bash
# tools/playthrough.sh returns only once its game server has stopped: a caller that reads the server's
# database next must not find it held (closing it moves the log into the file under a lock).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A short road: the consent and Play, then the first factory visit's opening frames.
printf '%s\n' "press +300 privacy-agree" "press +60 play" "end +120" >"$work/road.txt"
ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --work "$work/run" --script "$work/road.txt" >"$work/out.txt" 2>&1 || {
    cat "$work/out.txt"
    echo "FAIL: the run failed"
    exit 1
}
pid="$(cat "$work/run/server.pid")"
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the game server (pid $pid) still runs after the script returned"
    kill "$pid" 2>/dev/null || true
    exit 1
fi
[ ! -e "$work/run/server.db-wal" ] || { echo "FAIL: the server's log was left beside its database"; exit 1; }
sqlite3 "$work/run/server.db" "SELECT COUNT(*) FROM sections" >/dev/null
echo "ok: the server had stopped and let go of its database"
