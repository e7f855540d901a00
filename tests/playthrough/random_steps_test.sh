#!/usr/bin/env bash
# The steps random play is made of, through tools/run.sh: a poke lands on its control, or does nothing when the
# control is not shown, and the run goes on; a background step pauses and resumes the activity, and one due while
# it is away is dropped; a game that ends itself ends the run; a malformed poke is the host's one-line refusal.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ZH_RUN_WORK="$work/run"

run() {
    local status=0
    ZH_SKIP_BUILD=1 "$root/tools/run.sh" --script "$work/road.txt" --clock 1798000987 --frames 5000 >"$work/out.txt" 2>"$work/err.txt" ||
        status=$?
    echo "$status"
}
fail() {
    cat "$work/out.txt" "$work/err.txt"
    echo "FAIL: $1"
    exit 1
}

# Into the factory by pokes: the consent's agree button a little off its middle, then Play; a poke of a
# control of another scene, and one of a control that is nowhere, in between.
printf '%s\n' "debug 1 seed 1" "poke 300 privacy-agree 10 -5" "poke +1 drones 0 0" "poke +1 no-such-control 0 0" \
    "press +60 play" "background +100 30" "background +10 30" "stop-after KioskScene 60" >"$work/road.txt"
[ "$(run)" -eq 0 ] || fail "the road of pokes failed"
grep -q '^frame  300  input       poke privacy-agree at 1229 789$' "$work/out.txt" || fail "the poke did not land beside the agree button"
grep -q '^frame  301  input       poke drones (not shown)$' "$work/out.txt" || fail "a control of another scene was poked"
grep -q '^frame  302  input       poke no-such-control (not shown)$' "$work/out.txt" || fail "the poke of no control was not let go"
grep -q 'input       background 30 (away already)$' "$work/out.txt" || fail "a background while away was not dropped"
[ "$(grep -c '  activity    paused$' "$work/out.txt")" -eq 1 ] || fail "not one background"
[ "$(grep -c '  activity    resumed$' "$work/out.txt")" -eq 1 ] || fail "not one resume"
grep -q '^host: .*running scene KioskScene$' "$work/out.txt" || fail "the road did not reach the factory"

# The privacy terms refused: the game ends itself, and so does the run, long before its frames are up.
printf '%s\n' "press 300 privacy-refuse" "end 4900" >"$work/road.txt"
[ "$(run)" -eq 0 ] || fail "the refused terms' run failed"
grep -q '  game        ended itself$' "$work/out.txt" || fail "the run did not see the game end"
frames="$(sed -n 's/^host: \([0-9]*\) frames,.*/\1/p' "$work/out.txt")"
[ -n "$frames" ] && [ "$frames" -lt 1000 ] || fail "the run went on after the game ended ($frames frames)"

printf '%s\n' "poke 300 play 0" >"$work/road.txt"
[ "$(run)" -eq 2 ] || fail "a poke without its offsets was not refused"
grep -q 'poke FRAME CONTROL DX DY \[FRAMES\].*poke 300 play 0' "$work/err.txt" || fail "the refusal does not name the line"
echo "ok"
