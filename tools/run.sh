#!/usr/bin/env bash
# Builds the game module and the Java host stand-in, and runs the game's main job the way the device does:
# the host loads the module library, hands over its activity, drives the engine's frames and prints the
# host calls and scene changes it saw (the log lines of the engine, the module and the bridge only with --verbose).
# The stand-in game server runs on a free loopback port for the run (its database in the build folder) and
# the module is pointed at it; `--server URL` uses that server instead and starts none. Each run starts as a
# fresh install: the module's writable folder (account record, settings) is emptied first.
set -euo pipefail
zh_usage="tools/run.sh [--server URL] [host options]
Builds the game module, the Java host stand-in and the game server (preset \"run\", or the build folder
BUILD_DIR as it is configured) and runs the main job.
  --server URL        a game server that already runs (none is started); the run fails when it cannot be reached
Environment: BUILD_DIR (default build/run), ZH_RUN_WORK (the folder of the run's home, server database and
clock; default BUILD_DIR), JOBS (default: every core), ZH_SKIP_BUILD=1 (use the build as it is)."
source "$(dirname "$0")/common.sh"
options="$zh_root/host/src/com/quenvari/talvessa/vemo/HostOptions.java"
build="$(zh_build_dir BUILD_DIR build/run)"
# The run's home folder, server database and clock; runs in folders of their own may go at once.
work="$build"
[ -z "${ZH_RUN_WORK:-}" ] || work="$(zh_absolute "$ZH_RUN_WORK")"

# The host's options are checked by the host's own reader before anything is built: from the jar when it is
# newer than the reader's source, else from the source itself.
check_host_options() {
    local java="${JAVA_HOME:+$JAVA_HOME/bin/}java"
    command -v "$java" >/dev/null || return 0
    if [ "$build/host/host.jar" -nt "$options" ]; then
        "$java" -Dzh.program="$zh_name" -cp "$build/host/host.jar" com.quenvari.talvessa.vemo.HostOptions "$@"
    else
        "$java" -Dzh.program="$zh_name" "$options" "$@"
    fi
}

server_url=""
host_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --help)
            # The host's options follow run.sh's own, the environment last.
            printf 'usage: %s\n' "${zh_usage%$'\n'Environment:*}"
            check_host_options --help | sed 1d
            printf 'Environment:%s\n' "${zh_usage##*$'\n'Environment:}"
            exit 0 ;;
        --server)
            [ $# -ge 2 ] || zh_refuse "--server needs a value"
            [[ "$2" =~ ^https?://[^/:]+(:[0-9]+)?(/.*)?$ ]] || zh_refuse "--server needs http://HOST:PORT/, not \"$2\""
            server_url="$2"
            shift 2 ;;
        *)
            host_args+=("$1")
            shift ;;
    esac
done
# The host keeps the run's clock in its progress file, and the server started here reads its time from there:
# on the host's fixed clock (the built-in road, --clock) the server's time is the game's, so the game's check of
# its clock against the server's (on a resume) holds.
progress=""
for ((i = 0; i < ${#host_args[@]}; ++i)); do
    [ "${host_args[i]}" != --progress ] || progress="$(zh_absolute "${host_args[i + 1]:-}")"
done
fixed_clock=1
for word in ${host_args[@]+"${host_args[@]}"}; do
    [ "$word" != --script ] || fixed_clock=0
done
for word in ${host_args[@]+"${host_args[@]}"}; do
    [ "$word" != --clock ] || fixed_clock=1
done
for word in ${host_args[@]+"${host_args[@]}"}; do
    if [ "$word" = --background-at ] && [ -n "$server_url" ] && [ "$fixed_clock" -eq 1 ]; then
        zh_refuse "--background-at with --server: the resume checks the game's fixed clock against that server's own"
    fi
done
status=0
check_host_options ${host_args[@]+"${host_args[@]}"} || status=$?
[ "$status" -eq 0 ] || exit "$status"

if [ -n "$server_url" ]; then
    # A server that does not answer would leave the run in the main menu for a minute; say so at once,
    # before the build.
    hostport="${server_url#*://}"
    hostport="${hostport%%/*}"
    port="${hostport##*:}"
    if [ "$port" = "$hostport" ]; then
        case "$server_url" in https:*) port=443 ;; *) port=80 ;; esac
    fi
    if ! timeout 5 bash -c "exec 3<>/dev/tcp/${hostport%:*}/$port" 2>/dev/null; then
        zh_fail "the game server at $server_url cannot be reached"
    fi
fi

export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
# The suite's test runs it in the build it belongs to, which is built already.
if [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    # A folder configured already keeps its preset: the Release build of the tests stays a test build.
    [ -f "$build/CMakeCache.txt" ] || zh_configure run "$build"
    zh_build_quietly "$build" game_module host_jar zh_server
fi

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT

if [ -z "$server_url" ]; then
    if [ -z "$progress" ]; then
        # A fresh install each run: no checkpoint to go on after, and until the host writes its clock the server's
        # is the machine's.
        progress="$work/run-progress"
        rm -f "$progress"
        host_args+=(--progress "$progress")
    fi
    mkdir -p "$work"
    listening="$(mktemp)"
    "$build/server/zh_server" --port 0 --db "$work/run.db" --settings "$zh_root/assets/values" --parent $$ \
        --clock-file "$progress" >"$listening" &
    server_pid=$!
    for _ in $(seq 1 100); do
        grep -q "^listening on " "$listening" && break
        kill -0 "$server_pid" 2>/dev/null || zh_fail "the game server did not start"
        sleep 0.1
    done
    address="$(sed -n 's/^listening on //p' "$listening")"
    rm -f "$listening"
    [ -n "$address" ] || zh_fail "the game server did not start"
    server_url="http://$address/"
fi
echo "$zh_name: game server at $server_url"

server_url="${server_url%/}/"
export ZH_GAME_SERVER_URL="$server_url"
# The stand-in server also serves the ad-limit document and answers as the score server.
export ZH_AD_LIMITS_URL="${server_url}quenvari/ad_limits_ios.txt"
export ZH_SCORE_SERVER_URL="${server_url}score"
# A fresh install each run: the writable folder lives under HOME.
export HOME="$work/run-home"
# The game reckons its days in the device's local time; the road's days and digests are those of UTC on any
# machine.
export TZ=UTC
rm -rf "$HOME"
mkdir -p "$HOME"
package="$work/package-assets"
zh_package_assets "$package"
# A module built with the sanitizers needs their runtime loaded before the JVM; the JVM's own signals stay its own.
preload=""
if grep -q "^ZH_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then
    preload="$(gcc -print-file-name=libasan.so)"
    export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"
fi
LD_PRELOAD="$preload" "$JAVA_HOME/bin/java" -Xrs -Dzh.program="$zh_name" -cp "$build/host/host.jar" -Djava.library.path="$build/module" \
    com.quenvari.talvessa.vemo.HostMain --assets "$package" ${host_args[@]+"${host_args[@]}"}
