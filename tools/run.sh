#!/usr/bin/env bash
# Builds the game and runs its main job headless, printing what happened.
# BUILD_DIR picks the build folder (default build/run); extra arguments go to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
build="${BUILD_DIR:-build/run}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH_TESTS=OFF -DZH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/tools/zh_runner" "$@"
