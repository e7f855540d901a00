#!/usr/bin/env bash
# A script the host cannot read is a wrong argument, not a failed road: status 2 and the host's one line naming
# the line, as tools/run.sh answers it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'press +60 privacy-agree\nhold +60 shoot\nend +60\n' >"$work/road.txt"
status=0
ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --script "$work/road.txt" >"$work/out.txt" 2>"$work/err.txt" || status=$?
fail() { cat "$work/out.txt" "$work/err.txt"; echo "FAIL: $1"; exit 1; }
[ "$status" -eq 2 ] || fail "the status was $status, not 2"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on standard error"
grep -q 'hold FRAME CONTROL FRAMES.*hold +60 shoot' "$work/err.txt" || fail "the line does not name the script's wrong line"
[ ! -s "$work/out.txt" ] || fail "the refused road printed on standard output"
echo "ok"
