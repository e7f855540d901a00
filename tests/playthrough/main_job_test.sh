#!/usr/bin/env bash
# The main job's built-in run, checked from outside: it passes each stop of its road in order (the home base's
# plant, the world map's level, a catch, the results popup, the factory after it) and ends well; a second run
# prints the same, but for the server's port and the account id.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
    ZH_SKIP_BUILD=1 "$root/tools/run.sh" >"$work/$1" 2>&1 || {
        cat "$work/$1"
        echo "FAIL: the run failed"
        exit 1
    }
}

run first.txt
line=0
for want in "home plant 0 staffed by 1" "home plant 0 gathered" "scene change to id 4" "scene       WorldMap" \
    "popup       PopupDroid" "level chosen " "scene change to id 2" "scene       GameScene" "hunt catch" \
    "hunt end    popup 3 (level ended)" "input       press results-factory" "scene change to id 3" \
    "scene       KioskScene" "running scene KioskScene"; do
    found="$(tail -n +$((line + 1)) "$work/first.txt" | grep -n -F -m1 -- "$want" | cut -d: -f1 || true)"
    if [ -z "$found" ]; then
        cat "$work/first.txt"
        echo "FAIL: no \"$want\" after line $line"
        exit 1
    fi
    line=$((line + found))
done

run second.txt
same() { sed -e '/^run\.sh: game server at /d' -e 's/qvRegister([^,]*,/qvRegister(ID,/' "$1"; }
if ! diff <(same "$work/first.txt") <(same "$work/second.txt"); then
    echo "FAIL: a second run printed otherwise"
    exit 1
fi
echo "main job: $(tail -1 "$work/first.txt")"
