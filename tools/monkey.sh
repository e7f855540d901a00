#!/usr/bin/env bash
# Random play on a build: each seed gives a prefix of one of tools/scripts/ (to reach the factory, the world map
# and its popups, a hunt, the home base, the shop, the long-range map, the sign-in or the challenge popup), a
# window size and a frame rate, then random steps: taps near the named controls and anywhere, presses of named
# controls, touches of several fingers, back keys, clock jumps and backgrounds. A fault (a crash or signal, a
# sanitizer's report, an exception in the host, no frame for a minute, "host: failed", a summary with coins or
# premium below 0 or a level below 1) prints its seed, and its script is written whole and cut down to the fewest
# random steps that still fail the same way (tools/monkey.py).
set -euo pipefail
zh_usage="tools/monkey.sh [--seed N] [--count N] [--minutes M] [--jobs N] [--steps N] [--frames N] [--seconds N]
                       [--out DIR] [--no-cut] [--cut-minutes M] [--print]
Builds the game module, the Java host stand-in and the game server (preset \"run\", or the build folder
BUILD_DIR as it is configured) and plays random scripts, one a seed, several at once.
  --seed N       the first seed (default 1); the seeds are N, N+1, ...
  --count N      scripts to play (default 8)
  --minutes M    no script is started after M minutes (default: no limit)
  --jobs N       scripts played at once, and runs of a cut-down tried at once (default 4)
  --steps N      random steps after the prefix (default 150)
  --frames N     the frames a script may run (default 12000)
  --seconds N    the wall time a script may take before it counts as hung (default 900)
  --out DIR      where a fault's script, its cut-down and their logs go (default monkey-faults)
  --no-cut       a fault's script is written whole, not cut down
  --cut-minutes M  a cut-down stops there after M minutes with the fewest steps found (default 20)
  --print        prints the first seed's script and plays nothing (builds nothing)
It ends with \"monkey.sh: scripts S, frames F, faults K\"; status 1 when there was a fault.
Environment: BUILD_DIR (default build/run), JOBS (build jobs, default: every core), ZH_SKIP_BUILD=1 (use the
build as it is)."
source "$(dirname "$0")/common.sh"
zh_help "$@"

args=()
print=0
while [ $# -gt 0 ]; do
    case "$1" in
        --seed | --count | --minutes | --cut-minutes | --jobs | --steps | --frames | --seconds | --out)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            case "$1" in
                --seed) zh_number --seed "$2" 0 ;;
                --count | --jobs | --steps) zh_number "$1" "$2" 1 100000 ;;
                --frames) zh_number --frames "$2" 1 1000000 ;;
                --seconds) zh_number --seconds "$2" 1 86400 ;;
                --minutes | --cut-minutes) zh_number "$1" "$2" 0 100000 ;;
            esac
            value="$2"
            [ "$1" != --out ] || value="$(zh_absolute "$2")"
            args+=("$1" "$value")
            shift 2 ;;
        --no-cut)
            args+=("$1")
            shift ;;
        --print)
            print=1
            args+=("$1")
            shift ;;
        *)
            zh_refuse "unknown argument \"$1\"" ;;
    esac
done

build="$(zh_build_dir BUILD_DIR build/run)"
if [ "$print" -eq 0 ] && [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    [ -f "$build/CMakeCache.txt" ] || zh_configure run "$build"
    export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
    zh_build_quietly "$build" game_module host_jar zh_server
fi
BUILD_DIR="$build" exec python3 "$zh_root/tools/monkey.py" ${args[@]+"${args[@]}"}
