#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors (the "test" preset of
# CMakePresets.json), and runs every test; a run whose filter matches no test fails. It ends with the 20 slowest
# tests against their limits: a test near its limit here fails on a busier machine.
set -euo pipefail
zh_usage="tools/test.sh [ctest options, for example -R Scheduler]
Builds everything with ASan and UBSan (preset \"test\") and runs the tests; these ctest options go to ctest:
-R/-E REGEX, -L/-LE LABEL, -j N, --timeout SECONDS, --repeat-until-fail N, -V, -VV, -N, -Q,
--output-on-failure, --rerun-failed, --stop-on-failure, --schedule-random.
Without -R, -L or -LE the long playthrough roads (label playthrough) are left out: tools/shuffled.sh plays
them in its Release build, where they are fast. It ends with the 20 slowest tests and their limits; any failed
test, or a filter that matches none, exits 1.
Environment: BUILD_DIR (default build/test), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
# ctest takes an option it does not know, or one missing its value, in silence and runs every test: the
# options are checked here, before anything is built.
words=("$@")
filtered=0
for ((i = 0; i < ${#words[@]}; i++)); do
    word="${words[i]}"
    case "$word" in
        -R | -E | -L | -LE | -j | --parallel | --timeout | --repeat-until-fail)
            [ $((i + 1)) -lt ${#words[@]} ] || zh_refuse "$word needs a value"
            i=$((i + 1))
            case "$word" in -R | -L | -LE) filtered=1 ;; esac
            case "$word" in
                -j | --parallel | --timeout | --repeat-until-fail) zh_number "$word" "${words[i]}" 1 ;;
            esac
            ;;
        -j[0-9]*) zh_number -j "${word#-j}" 1 ;;
        -V | -VV | --verbose | --extra-verbose | -N | --show-only | -Q | --quiet | --output-on-failure | \
            --rerun-failed | --stop-on-failure | --schedule-random) ;;
        -*) zh_refuse "unknown option \"$word\"" ;;
        *) zh_refuse "unexpected argument \"$word\"" ;;
    esac
done
build="$(zh_build_dir BUILD_DIR build/test)"
jobs="$(zh_jobs)"
zh_configure test "$build"
cmake --build "$build" -j "$jobs" || zh_fail "the build failed"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export TZ=UTC
# The roads play the whole game through the host: minutes each under the sanitizers, seconds in Release.
defaults=()
[ "$filtered" -eq 1 ] || defaults=(-LE playthrough)
junit="$build/test-times.xml"
rm -f "$junit"
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 300 --output-junit "$junit" \
    ${defaults[@]+"${defaults[@]}"} "$@" || status=$?
[ ! -f "$junit" ] || python3 "$zh_root/tools/slowest_tests.py" "$junit" "$build" --default-timeout 300 || true
if [ "$status" -ne 0 ]; then
    failed="$(grep -c '<testcase .*status="fail"' "$junit" 2>/dev/null || true)"
    if [ "${failed:-0}" -gt 0 ]; then
        zh_fail "$failed test(s) failed (their names above, the run's log in $build/Testing/Temporary/LastTest.log)"
    elif ! grep -q '<testcase ' "$junit" 2>/dev/null; then
        zh_fail "no test matches the filter"
    fi
    zh_fail "ctest failed (status $status)"
fi
