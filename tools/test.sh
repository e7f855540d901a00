#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors (the "test" preset of
# CMakePresets.json), and runs every test; a run whose filter matches no test fails.
set -euo pipefail
zh_usage="tools/test.sh [ctest arguments, for example -R Scheduler]
Builds everything with ASan and UBSan (preset \"test\") and runs the tests; extra arguments go to ctest.
Environment: BUILD_DIR (default build/test), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
build="$(zh_build_dir BUILD_DIR build/test)"
jobs="$(zh_jobs)"
zh_configure test "$build"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export TZ=UTC
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 300 "$@"
