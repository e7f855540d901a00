#!/usr/bin/env bash
# A press whose control never shows fails a run from the start: what the road does after it is not the script's
# road, so its closing line must not pass for one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'press +60 privacy-agree\nhold +60 no-such-control 10\nend +60\n' >"$work/road.txt"
if ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --script "$work/road.txt" >"$work/out.txt" 2>&1; then
    cat "$work/out.txt"
    echo "FAIL: the run passed with a step whose control never showed"
    exit 1
fi
grep -q 'failed: the control no-such-control a hold step waited for was never shown' "$work/out.txt" || {
    cat "$work/out.txt"
    echo "FAIL: the run failed, but not on the control that never showed"
    exit 1
}
grep -q 'failed: the control privacy-agree' "$work/out.txt" && { echo "FAIL: a press that landed counted as failed"; exit 1; }
echo "ok"
