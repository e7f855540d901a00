#!/usr/bin/env bash
# Builds the game module, host and server with GCC and again with clang, each in its own folder, plays the main
# job (tools/run.sh) and the first week's road (tools/playthrough.sh --script tools/scripts/playthrough_week.txt)
# on both, and fails when a digest differs: a replay must not depend on the compiler that built the module.
# The GCC side is the Release build tools/shuffled.sh and tools/pictures.sh use, so CI builds the module with
# GCC at full optimisation once. The four runs go side by side; each keeps its whole output in the build folder.
set -euo pipefail
zh_usage="tools/compilers.sh
Builds the game module, the Java host stand-in and the game server with GCC and with clang (preset
\"release\"; a folder configured already keeps its settings), plays the main job and the first week's road on
each build and compares their digests.
Environment: BUILD_DIR (the GCC build, default build/release), CLANG_BUILD_DIR (default build/release-clang),
JOBS (default: every core), ZH_SKIP_BUILD=1 (use both builds as they are)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
[ $# -eq 0 ] || zh_refuse "unexpected argument \"$1\""

gcc_build="$(zh_build_dir BUILD_DIR build/release)"
clang_build="$(zh_build_dir CLANG_BUILD_DIR build/release-clang)"
[ "$gcc_build" != "$clang_build" ] || zh_refuse "BUILD_DIR and CLANG_BUILD_DIR name the same folder \"$gcc_build\""
week="$zh_root/tools/scripts/playthrough_week.txt"

# compiler_id BUILD: the C++ compiler a configured build folder uses (GNU, Clang), empty when unconfigured.
compiler_id() {
    sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$1"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | head -1 || true
}

if [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    bash "$zh_root/tools/setup.sh"
    export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
    command -v g++ >/dev/null || zh_fail "g++ is not installed"
    command -v clang++ >/dev/null || zh_fail "clang++ is not installed"
    for pair in "GNU:gcc:g++:$gcc_build" "Clang:clang:clang++:$clang_build"; do
        IFS=: read -r id cc cxx build <<<"$pair"
        found="$(compiler_id "$build")"
        echo "$zh_name: building with $cxx in $build (its lines in $build/build.log)" >&2
        # A folder configured already is built as it is: the shared Release build keeps its tests. Warnings
        # are errors for GCC only; clang warns of what the third-party headers do.
        if [ -z "$found" ]; then
            mkdir -p "$build"
            werror=ON
            [ "$id" = GNU ] || werror=OFF
            cmake -S "$zh_root" --preset release -B "$build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
                -DZH_WERROR="$werror" >/dev/null || zh_fail "the build folder $build could not be configured"
        elif [ "$found" != "$id" ]; then
            zh_fail "$build is configured for $found, not $id: name another folder or remove it"
        fi
        zh_build_quietly "$build" game_module host_jar zh_server
    done
fi
for build in "$gcc_build" "$clang_build"; do
    ls "$build"/module/*.so >/dev/null 2>&1 || zh_fail "no game module in $build: build it first, or leave ZH_SKIP_BUILD unset"
done

# play NAME BUILD TOOL ARGS...: one run on a build, its output in BUILD/compilers-NAME.log.
pids=()
play() {
    local name="$1" build="$2"
    shift 2
    BUILD_DIR="$build" ZH_SKIP_BUILD=1 bash "$@" >"$build/compilers-$name.log" 2>&1 &
    pids+=($!)
}
play main "$gcc_build" "$zh_root/tools/run.sh"
play main "$clang_build" "$zh_root/tools/run.sh"
play week "$gcc_build" "$zh_root/tools/playthrough.sh" --script "$week"
play week "$clang_build" "$zh_root/tools/playthrough.sh" --script "$week"
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done

# digest_of LOG: the last digest the run printed.
digest_of() {
    grep -o 'digest [0-9a-f]*' "$1" | tail -1 | cut -d' ' -f2
}
status=0
for name in main week; do
    gcc_log="$gcc_build/compilers-$name.log"
    clang_log="$clang_build/compilers-$name.log"
    gcc_digest="$(digest_of "$gcc_log")"
    clang_digest="$(digest_of "$clang_log")"
    [ -n "$gcc_digest" ] || zh_fail "the $name run of the GCC build printed no digest (its output: $gcc_log)"
    [ -n "$clang_digest" ] || zh_fail "the $name run of the clang build printed no digest (its output: $clang_log)"
    if [ "$gcc_digest" = "$clang_digest" ]; then
        echo "$zh_name: $name: digest $gcc_digest with both compilers"
    else
        echo "$zh_name: $name: GCC ends with digest $gcc_digest, clang with $clang_digest (outputs: $gcc_log, $clang_log)"
        status=1
    fi
done
[ "$failed" -eq 0 ] || zh_fail "a run failed (outputs: $gcc_build/compilers-*.log, $clang_build/compilers-*.log)"
[ "$status" -eq 0 ] || zh_fail "the digests depend on the compiler"
