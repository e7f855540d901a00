#!/usr/bin/env bash
# Builds the game module and the Java host stand-in, and runs the game's main job the way the device does:
# the host loads the module library, hands over its activity, drives the engine's frames and prints the
# host calls and scene changes it saw (the module's own log lines go to standard error).
# BUILD_DIR picks the build folder (default build/run); extra arguments go to the host, for example
# --frames 300, --size 2400x1080, --dpi 420, --background-at 60, --png 120=frame120.png (that frame's picture;
# repeatable) or --script FILE (see host/src).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
build="${BUILD_DIR:-build/run}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH_TESTS=OFF -DZH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target game_module host_jar
exec "$JAVA_HOME/bin/java" -Xrs -cp "$build/host/host.jar" -Djava.library.path="$build/module" \
    com.quenvari.talvessa.vemo.HostMain --assets assets "$@"
