#!/usr/bin/env bash
# Builds and runs the stand-in game server on its own; the arguments go to zh_server, for example
# tools/server.sh --port 8080 --db server.db, in any order (see docs/server.md for every option).
set -euo pipefail
zh_usage="tools/server.sh --port P --db FILE [zh_server options]
Builds the stand-in game server (preset \"run\", or the build folder BUILD_DIR as it is configured) and runs it
with these arguments; relative paths are taken from the working folder.
Environment: BUILD_DIR (default build/run), JOBS (default: every core), ZH_SKIP_BUILD=1 (use the build as it is)."
source "$(dirname "$0")/common.sh"
if [ " $* " = " --help " ]; then
    # zh_server's own options, when it is built; it does not build for this.
    printf 'usage: %s\n' "$zh_usage"
    program="$(zh_build_dir BUILD_DIR build/run)/server/zh_server"
    [ -x "$program" ] && "$program" --help
    exit 0
fi
zh_help "$@"
# zh_server's options, as its source declares them, are checked here before the build: a wrong one is refused
# at once rather than after building the server (it refuses what is left, such as a short grant alphabet).
declare -A kinds lowest
while read -r kind name low; do
    kinds[$name]="$kind"
    lowest[$name]="$low"
done < <(sed -nE 's/.*\.(number|path|text|flag)\("(--[a-z-]+)"(, [^,]+, ([0-9]+))?.*/\1 \2 \4/p' "$zh_root/server/main.cpp")
given=()
words=("$@")
for ((i = 0; i < ${#words[@]}; i++)); do
    word="${words[i]}"
    kind="${kinds[$word]:-}"
    [ -n "$kind" ] || zh_refuse "unknown option \"$word\""
    given+=("$word")
    [ "$kind" != flag ] || continue
    [ $((i + 1)) -lt ${#words[@]} ] || zh_refuse "$word needs a value"
    i=$((i + 1))
    [ "$kind" != number ] || zh_number "$word" "${words[i]}" "${lowest[$word]:-0}"
done
for required in --port --db; do
    [[ " ${given[*]} " == *" $required "* ]] || zh_refuse "--port and --db are required"
done
build="$(zh_build_dir BUILD_DIR build/run)"
if [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    # A folder configured already keeps its preset: the Release build of the tests stays a test build.
    [ -f "$build/CMakeCache.txt" ] || zh_configure run "$build"
    zh_build_quietly "$build" zh_server
fi
[ -x "$build/server/zh_server" ] || zh_fail "no zh_server in $build: build it first, or leave ZH_SKIP_BUILD unset"
exec "$build/server/zh_server" "$@"
