#!/usr/bin/env bash
# Builds the hunt runner and plays a scripted hunt of a first-world level end to end: the zombies it catches by
# harpoon, net and trap are lifted into the cage ship, and the hunt ends with the result the level-end screen is given.
# It prints the hunt's events and ends with "caught N, escaped M, result R, digest D".
set -euo pipefail
zh_usage="tools/hunt.sh [--level N] [--zombies N] [--seed S] [--frames F] [--script FILE] [--equip ID]... [--png-every K --out DIR] [--verbose]
Builds zh_runner (preset \"run\", or the build folder BUILD_DIR as it is configured) and plays the hunt.
  --level N       a first-world level with an entry (default 3)
  --zombies N     the hunt's zombie count (default 3)
  --seed S        the run's seed (default 1)
  --frames F      frames to play at 60 per second (default 3500)
  --script FILE   the script to play (default tools/scripts/hunt_three_catches.txt; the one-zombie hunt,
                  tools/scripts/hunt_first_world.txt, goes with --zombies 1 --frames 1600)
  --equip ID      a secondary gun (4, 5, 7, 8 or 9) or the jetpack (22) for the player (default the net gun 4 and the
                  jetpack 22; the first --equip replaces them)
  --png-every K   writes every K-th frame as DIR/hunt_FRAME.png (with --out DIR)
  --verbose       the engine's and the game's log lines too
Environment: BUILD_DIR (default build/run), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"

level=3
seed=1
frames=3500
zombies=3
script="$zh_root/tools/scripts/hunt_three_catches.txt"
equip=(--equip 4 --equip 22)
equip_given=0
png_every=""
out_given=0
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --level | --seed | --frames | --zombies | --script | --equip | --png-every | --out)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            case "$1" in
                # The runner's own bounds, so that a number it would refuse is refused before the build.
                --level) zh_number --level "$2" 1 9999; level="$2" ;;
                --seed) zh_number --seed "$2" 0 999999999999999999; seed="$2" ;;
                --frames) zh_number --frames "$2" 1 10000000; frames="$2" ;;
                --zombies) zh_number --zombies "$2" 1 100; zombies="$2" ;;
                --script) [ -f "$2" ] || zh_refuse "--script needs a file, not \"$2\""; script="$(zh_absolute "$2")" ;;
                --equip)
                    # The runner's gear: refused here, before a build, as the runner would refuse it.
                    zh_number --equip "$2" 1
                    case "$((10#$2))" in
                        4 | 5 | 7 | 8 | 9 | 22) ;;
                        *) zh_refuse "--equip takes a secondary gun (4, 5, 7, 8 or 9) or the jetpack (22), not \"$2\"" ;;
                    esac
                    [ "$equip_given" -eq 1 ] || equip=()
                    equip_given=1
                    equip+=(--equip "$2") ;;
                --png-every) zh_number --png-every "$2" 1 10000000; png_every="$2"; extra+=(--png-every "$2") ;;
                --out) out_given=1; extra+=(--out "$(zh_absolute "$2")") ;;
            esac
            shift 2 ;;
        --verbose)
            extra+=(--verbose)
            shift ;;
        *)
            zh_refuse "unknown argument \"$1\"" ;;
    esac
done
[ -z "$png_every" ] || [ "$out_given" -eq 1 ] || zh_refuse "--png-every K needs --out DIR"

build="$(zh_build_dir BUILD_DIR build/run)"
echo "$zh_name: building zh_runner in $build (its lines in $build/build.log)" >&2
# A build folder that is already configured (a test build, say) is used as it is.
[ -f "$build/CMakeCache.txt" ] || zh_configure run "$build"
zh_build_quietly "$build" zh_runner

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
# The zombies stay where they come up, so that the script finds them.
"$build/tools/zh_runner" hunt --level "$level" --seed "$seed" --frames "$frames" --zombies "$zombies" --still-zombies \
    --script "$script" "${equip[@]}" \
    ${extra[@]+"${extra[@]}"} >"$log" || status=$?
# Status 2 is the runner refusing an argument (a level it does not have, say): its own line has said which.
[ "$status" -ne 2 ] || exit 2
[ "$status" -eq 0 ] || { cat "$log" >&2; zh_fail "the hunt did not run (status $status)"; }
# The events, then the summary of the catches, the ending and the world's digest.
grep -E '^\[frame|^level |^trap |^zombie ' "$log" || true
end="$(grep '\] end: popup ' "$log" | tail -1 || true)"
if [ -n "$end" ]; then
    result="$(sed -n 's/.*end: popup \([0-9]*\) .*/\1/p' <<<"$end")"
    caught="$(sed -n 's/.*caught \([0-9]*\),.*/\1/p' <<<"$end")"
    escaped="$(sed -n 's/.*escaped \([0-9]*\).*/\1/p' <<<"$end")"
else
    # The hunt had not ended: the catches and escapes as told so far.
    result=""
    caught="$(grep -c '\] catch: ' "$log" || true)"
    escaped="$(grep -c '\] escape: ' "$log" || true)"
fi
digest="$(sed -n 's/^digest: [0-9]* bodies, //p' "$log" | tail -1)"
echo "caught $caught, escaped $escaped, result ${result:-none}, digest ${digest:-none}"
