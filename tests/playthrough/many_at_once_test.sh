#!/usr/bin/env bash
# tools/playthrough.sh run many times at once, a few at a time, on a short road: each ends with its summary, and
# none writes a line of its own on standard error (such as a read of the server's output before the server made it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
runs="${1:-36}"
at_once="${2:-6}"
printf '%s\n' "press +300 privacy-agree" "press +60 play" "end +60" >"$work/road.txt"
export root work
seq "$runs" | xargs -P "$at_once" -I{} bash -c \
    'ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --script "$work/road.txt" >"$work/{}.out" 2>"$work/{}.err" || echo "status $?" >>"$work/{}.err"'
failed=0
for n in $(seq "$runs"); do
    if [ -s "$work/$n.err" ] || ! grep -q '^playthrough: scenes ' "$work/$n.out"; then
        echo "FAIL: run $n:"
        cat "$work/$n.out" "$work/$n.err"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: $runs runs, $at_once at a time, nothing on standard error"
