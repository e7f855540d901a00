#!/usr/bin/env bash
# Builds the game module and the Java host stand-in, and runs the game's main job the way the device does:
# the host loads the module library, hands over its activity, drives the engine's frames and prints the
# host calls and scene changes it saw (the module's own log lines go to standard error).
# The stand-in game server runs on a free loopback port for the run (its database in the build folder) and
# the module is pointed at it; `--server URL` uses that server instead and starts none. Each run starts as a
# fresh install: the module's writable folder (account record, settings) is emptied first.
# BUILD_DIR picks the build folder (default build/run); other arguments go to the host, for example
# --frames 300, --size 2400x1080, --dpi 420, --background-at 60, --png 120=frame120.png (that frame's picture;
# repeatable) or --script FILE (see host/src).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
build="${BUILD_DIR:-build/run}"

server_url=""
host_args=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--server" ] && [ $# -ge 2 ]; then
        server_url="$2"
        shift 2
    else
        host_args+=("$1")
        shift
    fi
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZH_TESTS=OFF -DZH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target game_module host_jar zh_server

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT

if [ -z "$server_url" ]; then
    listening="$(mktemp)"
    "$build/server/zh_server" --port 0 --db "$build/server/run.db" --settings assets/values --parent $$ >"$listening" &
    server_pid=$!
    for _ in $(seq 1 100); do
        grep -q "^listening on " "$listening" && break
        kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: the game server did not start" >&2; exit 1; }
        sleep 0.1
    done
    address="$(sed -n 's/^listening on //p' "$listening")"
    rm -f "$listening"
    [ -n "$address" ] || { echo "run.sh: the game server did not start" >&2; exit 1; }
    server_url="http://$address/"
    echo "run.sh: game server at $server_url" >&2
fi

server_url="${server_url%/}/"
export ZH_GAME_SERVER_URL="$server_url"
# The stand-in server also serves the ad-limit document and answers as the score server.
export ZH_AD_LIMITS_URL="${server_url}quenvari/ad_limits_ios.txt"
export ZH_SCORE_SERVER_URL="${server_url}score"
# A fresh install each run: the writable folder lives under HOME.
export HOME="$PWD/$build/run-home"
rm -rf "$HOME"
mkdir -p "$HOME"
# The asset folder as the device's package lays it out: our bitmap fonts (kept with the other placeholder
# files of our own) go with the resources, where the module's search paths find them.
package="$build/package-assets"
rm -rf "$package"
mkdir -p "$package/resources-hd"
for entry in assets/*; do
    [ "$entry" = assets/resources-hd ] || [ "$entry" = assets/placeholder ] || ln -s "$PWD/$entry" "$package/"
done
for file in assets/resources-hd/* assets/placeholder/*.fnt; do
    ln -s "$PWD/$file" "$package/resources-hd/"
done
"$JAVA_HOME/bin/java" -Xrs -cp "$build/host/host.jar" -Djava.library.path="$build/module" \
    com.quenvari.talvessa.vemo.HostMain --assets "$package" ${host_args[@]+"${host_args[@]}"}
