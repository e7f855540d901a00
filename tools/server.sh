#!/usr/bin/env bash
# Builds and runs the stand-in game server on its own; the arguments go to zh_server, for example
# tools/server.sh --port 8080 --db server.db (see docs/server.md for every option).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build="${BUILD_DIR:-build/run}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH_TESTS=OFF -DZH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zh_server
exec "$build/server/zh_server" "$@"
