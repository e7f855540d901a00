#!/usr/bin/env bash
# Builds everything with clang's source-based coverage over a Debug build (the "coverage" preset of
# CMakePresets.json), runs the tests, and prints what they executed of the product's code, folder by folder, then
# the largest functions that no test ran. It is a map for finding rules no test reaches, not a figure to raise.
set -euo pipefail
zh_usage="tools/coverage.sh [-R/-E REGEX] [-L/-LE LABEL] [--top N] [--report]
Builds every target with clang's source-based coverage (preset \"coverage\", Debug), runs the tests (all of
them, the playthrough roads too, unless -R/-E/-L/-LE choose, as ctest takes them): the roads (label
playthrough) first, then the others, each into a profile of its own. It prints, for each folder of module/,
server/, engine/, soundlib/ and tools/, the lines, functions and branches the tests executed and the lines only
the roads executed, then the N largest functions no test ran (default 30) and the N largest only the roads run.
The whole lists go to BUILD/coverage-unexecuted.txt and BUILD/coverage-roads-alone.txt, the table to
BUILD/coverage-folders.txt.
--report: no build and no run, the report of the last run's profiles again.
A failed test is named and the report still printed; the run then exits 1.
Environment: COVERAGE_BUILD_DIR (default build/coverage), JOBS (build and test jobs, default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
tests=()
top=30
report_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        -R | -E | -L | -LE)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            tests+=("$1" "$2")
            shift 2
            ;;
        --top)
            [ $# -ge 2 ] || zh_refuse "--top needs a value"
            zh_number --top "$2" 1
            top="$2"
            shift 2
            ;;
        --report)
            report_only=1
            shift
            ;;
        -*) zh_refuse "unknown option \"$1\"" ;;
        *) zh_refuse "unexpected argument \"$1\"" ;;
    esac
done
[ "$report_only" -eq 0 ] || [ ${#tests[@]} -eq 0 ] || zh_refuse "--report runs no test: it takes no -R, -E, -L or -LE"

build="$(zh_build_dir COVERAGE_BUILD_DIR build/coverage)"
profiles="$build/coverage-profiles"
merged="$build/coverage.profdata"
jobs="$(zh_jobs)"
status=0
# The coverage mapping keeps the folder an object was compiled in; an object the compiler cache took from
# another checkout would name that checkout's files, which the report leaves out.
unset CCACHE_NOHASHDIR
# Configuring a folder of another build with this preset would turn it into a Debug build with another
# compiler's flags, so such a folder is refused untouched.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q -- '-fcoverage-mapping' "$build/CMakeCache.txt"; then
    zh_fail "$build is not a coverage build: name another folder or remove it"
fi
# A run configures first, which installs what the machine lacks (llvm-14 among it); a report installs nothing.
[ "$report_only" -eq 1 ] || zh_configure coverage "$build"
profdata_tool="$(command -v llvm-profdata-14 || command -v llvm-profdata || true)"
cov_tool="$(command -v llvm-cov-14 || command -v llvm-cov || true)"
[ -n "$profdata_tool" ] && [ -n "$cov_tool" ] || zh_fail "llvm-profdata and llvm-cov are not installed (Debian: llvm-14, tools/setup.sh)"
# The roads and the other tests count into pools of their own, so the report can tell what only the roads run.
passes=(roads others)
declare -A pass_filter=([roads]="-L playthrough" [others]="-LE playthrough")
if [ "$report_only" -eq 0 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    zh_build_quietly "$build" all
    rm -rf "$profiles" "$build"/coverage-*.profdata "$merged"
    : >"$build/coverage-tests.log"
    export TZ=UTC
    ran=0
    for pass in "${passes[@]}"; do
        mkdir -p "$profiles/$pass"
        # One pool of profiles per program, merged as the processes end: thousands of test processes would
        # otherwise leave thousands of files of the whole game's counters.
        export LLVM_PROFILE_FILE="$profiles/$pass/%4m.profraw"
        # shellcheck disable=SC2086 # the pass's filter is two words
        ctest --test-dir "$build" --no-tests=ignore --output-on-failure -j "$jobs" --timeout 600 ${pass_filter[$pass]} \
            ${tests[@]+"${tests[@]}"} >"$build/coverage-tests-$pass.log" 2>&1 || status=1
        cat "$build/coverage-tests-$pass.log" >>"$build/coverage-tests.log"
        grep -E '^\s*[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run|Exception)' "$build/coverage-tests-$pass.log" >&2 || true
        count="$(grep -E 'tests passed, [0-9]+ tests failed out of' "$build/coverage-tests-$pass.log" | tail -1 || true)"
        if [ -z "$count" ]; then
            echo "$zh_name: the $pass: no test matches" >&2
            continue
        fi
        ran=1
        echo "$zh_name: the $pass: $count" >&2
        ls "$profiles/$pass"/*.profraw >/dev/null 2>&1 || zh_fail "the $pass left no profile (their log: $build/coverage-tests-$pass.log)"
        "$profdata_tool" merge -sparse "$profiles/$pass"/*.profraw -o "$build/coverage-$pass.profdata" ||
            zh_fail "the profiles of the $pass could not be merged"
    done
    [ "$ran" -eq 1 ] || zh_fail "no test matches"
    pools=("$build"/coverage-*.profdata)
    "$profdata_tool" merge -sparse "${pools[@]}" -o "$merged" || zh_fail "the profiles could not be merged"
fi
[ -f "$merged" ] || zh_fail "no profiles in $build: run without --report first"

# Every program and library the build made that holds coverage mappings: the test programs, the server, the
# tools and the module.
objects=()
while IFS= read -r file; do
    # Not piped into grep -q: its early exit breaks readelf's pipe, which pipefail counts as no match.
    if [[ "$(readelf -S "$file" 2>/dev/null)" == *__llvm_covmap* ]]; then
        objects+=("$file")
    fi
done < <(find "$build" -path "$build/_deps" -prune -o -path '*/CMakeFiles' -prune -o -type f \
    \( -name '*.so' -o -perm -u+x \) -print | sort)
[ ${#objects[@]} -gt 0 ] || zh_fail "no instrumented program in $build"
arguments=(-instr-profile="$merged" "${objects[0]}")
for object in "${objects[@]:1}"; do
    arguments+=(-object "$object")
done
ignored='(^|/)(tests|_deps)/|^/usr/'
"$cov_tool" export -format=text -skip-expansions "${arguments[@]}" -ignore-filename-regex="$ignored" \
    >"$build/coverage.json" 2>"$build/coverage-export.log" ||
    zh_fail "llvm-cov could not read the profiles (its messages: $build/coverage-export.log)"
# What only the roads run needs both pools: without one of them (a filter chose none of its tests) it is not told.
alone=()
if [ -f "$build/coverage-roads.profdata" ] && [ -f "$build/coverage-others.profdata" ]; then
    for pass in "${passes[@]}"; do
        "$cov_tool" export -format=lcov -skip-expansions "${arguments[@]:1}" -instr-profile="$build/coverage-$pass.profdata" \
            -ignore-filename-regex="$ignored" >"$build/coverage-$pass.lcov" 2>>"$build/coverage-export.log" ||
            zh_fail "llvm-cov could not read the profiles of the $pass (its messages: $build/coverage-export.log)"
        alone+=("$build/coverage-$pass.lcov")
    done
fi
python3 "$zh_root/tools/coverage_report.py" "$build/coverage.json" "$zh_root" "$top" "$build" ${alone[@]+"${alone[@]}"}
[ "$status" -eq 0 ] || zh_fail "a test failed (the names above, the whole log: $build/coverage-tests.log)"
