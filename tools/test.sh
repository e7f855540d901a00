#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors (the "test" preset of
# CMakePresets.json), and runs every test; a run whose filter matches no test fails.
set -euo pipefail
zh_usage="tools/test.sh [ctest options, for example -R Scheduler]
Builds everything with ASan and UBSan (preset \"test\") and runs the tests; these ctest options go to ctest:
-R/-E REGEX, -L/-LE LABEL, -j N, --timeout SECONDS, --repeat-until-fail N, -V, -VV, -N, -Q,
--output-on-failure, --rerun-failed, --stop-on-failure, --schedule-random.
Environment: BUILD_DIR (default build/test), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
# ctest takes an option it does not know, or one missing its value, in silence and runs every test: the
# options are checked here, before anything is built.
words=("$@")
for ((i = 0; i < ${#words[@]}; i++)); do
    word="${words[i]}"
    case "$word" in
        -R | -E | -L | -LE | -j | --parallel | --timeout | --repeat-until-fail)
            [ $((i + 1)) -lt ${#words[@]} ] || zh_refuse "$word needs a value"
            i=$((i + 1))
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
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export TZ=UTC
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 300 "$@"
