#!/usr/bin/env bash
# Builds every target (the game module, host, server, tools and every test program) with GCC and again with
# clang, each in its own folder, so code that one compiler refuses fails here. Plays every road on both (the
# main job, and each script of tools/scripts/ with the tool that plays it), and fails when a digest differs: a
# replay must not depend on the compiler that built the module. A script of tools/scripts/ that no line below
# plays fails the run, so a new road is compared too.
# The GCC side is the Release build tools/shuffled.sh and tools/pictures.sh use, so in CI it is built already
# and only the clang side is new. The runs go side by side, at most JOBS at a time; each keeps its whole output
# in the build folder.
set -euo pipefail
zh_usage="tools/compilers.sh
Builds every target (the game module, the Java host stand-in, the game server, the tools and every test
program) with GCC and with clang (preset \"release\"; a folder configured already keeps its settings), plays
every road on each build (the main job, the roads of tools/playthrough.sh, the scripted runs of tools/run.sh
and the hunts of zh_runner: every script of tools/scripts/) and compares their digests.
Environment: BUILD_DIR (the GCC build, default build/release), CLANG_BUILD_DIR (default build/release-clang),
JOBS (runs at a time and build jobs, default: every core), ZH_SKIP_BUILD=1 (use both builds as they are)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
[ $# -eq 0 ] || zh_refuse "unexpected argument \"$1\""

gcc_build="$(zh_build_dir BUILD_DIR build/release)"
clang_build="$(zh_build_dir CLANG_BUILD_DIR build/release-clang)"
[ "$gcc_build" != "$clang_build" ] || zh_refuse "BUILD_DIR and CLANG_BUILD_DIR name the same folder \"$gcc_build\""
scripts="$zh_root/tools/scripts"
# The scripted runs of tools/run.sh go on a fixed clock, as docs/pictures/pictures.txt runs them, so that each
# plays the same twice.
clock=1798790400

# road_command NAME BUILD: the command that plays the road in `road`; status 1 for a name no line plays. The
# hunts take the options their scripts' own notes give.
road_command() {
    local script="$scripts/$1.txt" runner="$2/tools/zh_runner"
    case "$1" in
        main) road=(bash "$zh_root/tools/run.sh") ;;
        first_time_road) road=(bash "$zh_root/tools/run.sh" --clock "$clock" --script "$script") ;;
        settings_panel) road=(bash "$zh_root/tools/run.sh" --clock "$clock" --script "$script" --frames 400) ;;
        playthrough | playthrough_*) road=(bash "$zh_root/tools/playthrough.sh" --script "$script") ;;
        hunt_three_catches | hunt_first_world)
            # As tools/hunt.sh plays them.
            local zombies=3 frames=3200
            [ "$1" != hunt_first_world ] || { zombies=1; frames=1600; }
            road=("$runner" hunt --level 3 --seed 1 --frames "$frames" --zombies "$zombies" --still-zombies
                --equip 4 --equip 22 --script "$script") ;;
        hunt_boss) road=("$runner" hunt --level 3 --kind 521 --frames 3000 --seed 1 --script "$script") ;;
        hunt_boss_won) road=("$runner" hunt --level 3 --kind 521 --frames 3700 --seed 1 --still-zombies --script "$script") ;;
        hunt_boss_throws) road=("$runner" hunt --level 3 --kind 680 --frames 2000 --script "$script") ;;
        hunt_christmas) road=("$runner" hunt --level 234 --kind 5000 --frames 2700 --seed 1 --script "$script") ;;
        hunt_throwers) road=("$runner" hunt --level 3 --zombies 1 --throwers 2 --frames 1500 --script "$script") ;;
        *) return 1 ;;
    esac
}

# The roads, the longest first so that the short ones fill in beside them. tools/run.sh keeps its home folder
# and server database in the build, so its runs on one build go one after another, as one job.
names=(main)
for file in "$scripts"/*.txt; do
    name="$(basename "$file" .txt)"
    road_command "$name" "$gcc_build" || zh_fail "no line of $zh_name plays tools/scripts/$name.txt: give it one"
    names+=("$name")
done
longest=(playthrough playthrough_themes playthrough_challenge playthrough_week playthrough_longe
    playthrough_returning "main first_time_road settings_panel")
jobs_in_order=()
for job in "${longest[@]}"; do
    kept=""
    for name in $job; do
        case " ${names[*]} " in *" $name "*) kept+="$name " ;; esac
    done
    [ -z "$kept" ] || jobs_in_order+=("$kept")
done
for name in "${names[@]}"; do
    case " ${longest[*]} " in *" $name "*) ;; *) jobs_in_order+=("$name") ;; esac
done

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
        zh_build_quietly "$build" all
    done
fi
for build in "$gcc_build" "$clang_build"; do
    ls "$build"/module/*.so >/dev/null 2>&1 || zh_fail "no game module in $build: build it first, or leave ZH_SKIP_BUILD unset"
    [ -x "$build/tools/zh_runner" ] || zh_fail "no zh_runner in $build: build it first, or leave ZH_SKIP_BUILD unset"
done

# play BUILD NAME...: the roads one after another on a build, each road's output in BUILD/compilers-NAME.log
# and its exit status in BUILD/compilers-NAME.status. Each starts in a home folder of its own: the runner
# keeps the player's files there, which no other run may share.
play() {
    local build="$1" name road home
    shift
    for name in "$@"; do
        road_command "$name" "$build"
        home="$build/compilers-$name.home"
        rm -rf "$home"
        mkdir -p "$home"
        status=0
        HOME="$home" BUILD_DIR="$build" ZH_SKIP_BUILD=1 TZ=UTC "${road[@]}" >"$build/compilers-$name.log" 2>&1 </dev/null ||
            status=$?
        rm -rf "$home"
        echo "$status" >"$build/compilers-$name.status"
    done
}
most="$(zh_jobs)"
for job in "${jobs_in_order[@]}"; do
    for build in "$gcc_build" "$clang_build"; do
        while [ "$(jobs -rp | wc -l)" -ge "$most" ]; do
            wait -n || true
        done
        # shellcheck disable=SC2086 # a job is one road, or the run.sh roads as words
        play "$build" $job &
    done
done
wait

# digest_of LOG: the last digest the run printed (the host's and tools/playthrough.sh's "digest D", the
# runner's "digest: N bodies, D").
digest_of() {
    sed -nE 's/.*digest(: [0-9]+ bodies,)? ([0-9a-f]{16}).*/\2/p' "$1" | tail -1
}
status=0
failed=0
for name in "${names[@]}"; do
    gcc_log="$gcc_build/compilers-$name.log"
    clang_log="$clang_build/compilers-$name.log"
    for build in "$gcc_build" "$clang_build"; do
        [ "$(cat "$build/compilers-$name.status")" = 0 ] || {
            echo "$zh_name: $name: the run failed (its output: $build/compilers-$name.log)"
            failed=1
        }
    done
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
echo "$zh_name: ${#names[@]} roads, each with one digest on both compilers"
