#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
# BUILD_DIR picks the build folder (default build/test); extra arguments go to ctest (for example -R Scheduler).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
build="${BUILD_DIR:-build/test}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZH_SANITIZE=ON -DZH_TESTS=ON -DZH_BENCH=ON -DZH_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export TZ=UTC
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
