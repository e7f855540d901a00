#!/usr/bin/env bash
# The main job's built-in road under the options of a run by hand, each run in a folder of its own:
#   same OPTION...     it ends as the road without options does, digest and all (the README's summary)
#   ends OPTION...     it plays to its end: both catches, back in the factory, nothing failed
#   backgrounds N...   as ends, with --background-at at each frame in turn
#   refused OPTION...  the combination is refused before anything runs: status 2 and one line
#   clock-jump         a clock jump 5 frames before a resume: the resume's check of the clock against the
#                      server's holds (no warning), and the road goes on into the hunt
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mode="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ZH_RUN_WORK="$work/run"

run() {
    local status=0
    ZH_SKIP_BUILD=1 "$root/tools/run.sh" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/out.txt" "$work/err.txt"
        echo "FAIL: the run with $* failed (status $status)"
        exit 1
    fi
}

fail() {
    cat "$work/out.txt"
    echo "FAIL: $1"
    exit 1
}

ends() {
    run "$@"
    grep -q '^host: .*running scene KioskScene$' "$work/out.txt" || fail "with $* the road did not end in the factory"
    grep -q '^host: scenes 15, hunts 1, caught 2, ' "$work/out.txt" || fail "with $* the hunt did not catch both"
    ! grep -q 'popup       ProfilePopupWarning' "$work/out.txt" || fail "with $* the game showed a warning"
}

case "$mode" in
    same)
        run "$@"
        # The summary the README shows for the road without options.
        want="$(grep -m1 '^    host: scenes ' "$root/README.md" | sed 's/^    //')"
        [ -n "$want" ] || fail "the README shows no summary of the main job"
        [ "$(tail -1 "$work/out.txt")" = "$want" ] || fail "with $* the road did not end as without it"
        ;;
    ends)
        ends "$@"
        ;;
    backgrounds)
        for at in "$@"; do
            ends --background-at "$at"
        done
        ;;
    refused)
        status=0
        ZH_SKIP_BUILD=1 "$root/tools/run.sh" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
        [ "$status" -eq 2 ] || { cat "$work/err.txt"; fail "with $* the status was $status, not 2"; }
        [ "$(wc -l <"$work/err.txt")" -eq 1 ] && [ ! -s "$work/out.txt" ] || { cat "$work/err.txt"; fail "with $* not one line"; }
        ;;
    clock-jump)
        # A new install's road into its first hunt; the jump lands while the game is away.
        printf '%s\n' "debug 1 seed 1" "press 300 privacy-agree" "press 360 play" "debug 555 clock 7200" \
            "press 1000 conversation" "press 1100 conversation" "press 1200 conversation" "press 1300 conversation" \
            "press 1400 conversation" "stop-after GameScene 120" >"$work/road.txt"
        run --script "$work/road.txt" --clock 1798000987 --background-at 500
        grep -q '^frame  560  server request sysTime$' "$work/out.txt" || fail "the resume did not ask the server's time"
        ! grep -q 'popup       ProfilePopupWarning' "$work/out.txt" || fail "the resume showed the clock warning"
        grep -q '^host: .*running scene GameScene$' "$work/out.txt" || fail "the road did not go on into the hunt"
        ;;
    *)
        echo "usage: $0 same|ends|refused OPTION... | backgrounds FRAME... | clock-jump" >&2
        exit 2 ;;
esac
echo "ok: $mode $*"
