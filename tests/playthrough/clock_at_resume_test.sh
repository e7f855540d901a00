#!/usr/bin/env bash
# A clock step played in the frame the activity comes back from the background: the resume asks the server's
# time, and the server reads it from the host's clock file, which must hold the stepped clock before that request
# goes. Written after it, the answer raced the write and the game showed its clock warning in some runs, so the
# road is played several times, each with the step given by --background-at and by a background step.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ZH_RUN_WORK="$work/run"
runs="${1:-4}"

# A new install's road into the factory; the background from frame 500 to 560, the clock step at 560.
road() {
    printf '%s\n' "debug 1 seed 1" "press 300 privacy-agree" "press 360 play" "$@" \
        "press 1000 conversation" "press 1100 conversation" "stop-after KioskScene 700" >"$work/road.txt"
}

check() {
    local what="$1" status=0
    shift
    ZH_SKIP_BUILD=1 "$root/tools/run.sh" --script "$work/road.txt" --clock 1798000987 "$@" >"$work/out.txt" 2>"$work/err.txt" ||
        status=$?
    fail() {
        cat "$work/out.txt" "$work/err.txt"
        echo "FAIL: $what, run $run: $1"
        exit 1
    }
    [ "$status" -eq 0 ] || fail "status $status"
    grep -q '^frame  560  activity    resumed$' "$work/out.txt" || fail "the activity did not come back at frame 560"
    grep -q '^frame  560  debug       clock ahead by 306580 s$' "$work/out.txt" || fail "the clock step was not played at 560"
    grep -q '^frame  560  server request sysTime$' "$work/out.txt" || fail "the resume did not ask the server's time"
    ! grep -q 'popup       ProfilePopupWarning' "$work/out.txt" || fail "the resume showed the clock warning"
    grep -q '^host: .*running scene KioskScene$' "$work/out.txt" || fail "the road did not reach the factory"
}

for run in $(seq "$runs"); do
    road "debug 560 clock 306580"
    check "--background-at 500" --background-at 500
    # The step's background goes from the frame after it.
    road "background 499 60" "debug 560 clock 306580"
    check "a background step"
done
echo "ok: $runs runs each"
