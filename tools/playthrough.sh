#!/usr/bin/env bash
# Plays a fresh install through injected touches only, on the host's fixed clock and unpaced: every frame's
# server replies are in before the next frame, so two runs end alike. With --kill-at the host is killed at
# that frame and started again on the same writable folder and server database, and goes on after the
# script's last checkpoint it passed. It ends with one line per scene (frames, module time per frame) and
# "playthrough: scenes S, hunts H, caught C, coins K, premium P, level L, sections saved N, digest D".
set -euo pipefail
zh_usage="tools/playthrough.sh [--script FILE] [--work DIR] [--kill-at FRAME] [--outages] [--png-dir DIR] [--verbose]
Builds the game module, the Java host stand-in and the game server (preset \"run\", or the build folder
BUILD_DIR as it is configured) and plays the script on a new account of a server of its own.
  --script FILE    the road to play (default tools/scripts/playthrough.txt)
  --work DIR       the folder of the run's writable folder, server database and logs (default: a new
                   temporary folder, removed at the end); it must be empty or missing
  --kill-at FRAME  the host is killed (SIGKILL) at that frame, once its input is in and before it runs, and
                   started again where it was (with --outages, on a server and folder back from any outage)
  --outages        plays the script's outage steps: the game server stopped, or the writable folder made
                   read-only, for the frames they name, while the run goes on; it ends with the requests and
                   saves the game logged as failed (the module's log lines in host-N.log.err)
  --png-dir DIR    a picture of each scene and popup the run passes through
  --verbose        the host's whole output, not only its scene, hunt and closing lines (and the module's log
                   lines in the work folder's host-N.log.err)
Environment: BUILD_DIR (default build/run), JOBS (default: every core), ZH_SKIP_BUILD=1 (use the build as it is)."
source "$(dirname "$0")/common.sh"
zh_help "$@"

script="$zh_root/tools/scripts/playthrough.txt"
work=""
kill_at=""
png_dir=""
verbose=0
outages=0
while [ $# -gt 0 ]; do
    case "$1" in
        --script | --work | --kill-at | --png-dir)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            case "$1" in
                --script) [ -f "$2" ] || zh_refuse "--script needs a file, not \"$2\""; script="$(zh_absolute "$2")" ;;
                --work) work="$(zh_absolute "$2")" ;;
                # The host's own bound: beyond it the host would refuse the frame after the build.
                --kill-at) zh_number --kill-at "$2" 1 1000000; kill_at="$2" ;;
                --png-dir) png_dir="$(zh_absolute "$2")" ;;
            esac
            shift 2 ;;
        --verbose)
            verbose=1
            shift ;;
        --outages)
            outages=1
            shift ;;
        *)
            zh_refuse "unknown argument \"$1\"" ;;
    esac
done
if [ -n "$work" ] && [ -e "$work" ] && [ -n "$(ls -A "$work")" ]; then
    zh_refuse "--work needs an empty or missing folder, not \"$work\""
fi

build="$(zh_build_dir BUILD_DIR build/run)"
[ "${ZH_SKIP_BUILD:-0}" = 1 ] || echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
# The suite's test runs it in the build it belongs to, which is built already.
if [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] || zh_configure run "$build"
    zh_build_quietly "$build" game_module host_jar zh_server
fi

if [ -z "$work" ]; then
    work="$(mktemp -d)"
    keep_work=0
else
    mkdir -p "$work"
    keep_work=1
fi
[ -z "$png_dir" ] || mkdir -p "$png_dir" || zh_fail "the picture folder $png_dir cannot be made"

finish() {
    if [ -f "$work/server.pid" ]; then
        local pid
        pid="$(cat "$work/server.pid")"
        kill "$pid" 2>/dev/null || true
        # Until it is gone: closing its database moves the log into the file under a lock, and a caller
        # reading the database after this script would find it locked.
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    # A folder left read-only by a run that failed in the middle of an outage.
    chattr -R -i "$work/home" 2>/dev/null || true
    [ "$keep_work" -eq 1 ] || rm -rf "$work"
}
trap finish EXIT

# start_server PORT: the game server on its database and the run's clock, its address in server.txt.
start_server() {
    # Made before the server starts: the server's own redirection makes it only once the server's process runs.
    : >"$work/server.txt"
    "$build/server/zh_server" --port "$1" --db "$work/server.db" --settings "$zh_root/assets/values" --parent $$ \
        --clock-file "$work/progress" >>"$work/server.txt" 2>&1 &
    echo $! >"$work/server.pid"
    for _ in $(seq 1 100); do
        grep -q "^listening on " "$work/server.txt" && return 0
        kill -0 "$(cat "$work/server.pid")" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
start_server 0 || zh_fail "the game server did not start"
address="$(sed -n 's/^listening on //p' "$work/server.txt")"
[ -n "$address" ] || zh_fail "the game server did not start"
export ZH_GAME_SERVER_URL="http://$address/"
export ZH_AD_LIMITS_URL="${ZH_GAME_SERVER_URL}quenvari/ad_limits_ios.txt"
export ZH_SCORE_SERVER_URL="${ZH_GAME_SERVER_URL}score"
export HOME="$work/home"
# The game reckons its days in the device's local time; the road's days and digests are those of UTC on any
# machine.
export TZ=UTC
mkdir -p "$HOME"

package="$work/package-assets"
zh_package_assets "$package"

# A module built with the sanitizers needs their runtime loaded before the JVM; the JVM's own signals stay its own.
preload=""
if grep -q "^ZH_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then
    preload="$(gcc -print-file-name=libasan.so)"
    export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"
fi

# The outage steps: the server stopped and started again on its port and database; the writable folder made
# read-only (immutable, which holds for root too) and writable again.
outage_args=()
if [ "$outages" -eq 1 ]; then
    folder="$HOME/.local/share/zombiehunt"
    cat >"$work/outage.sh" <<OUTAGE
#!/usr/bin/env bash
set -euo pipefail
case "\$1 \$2" in
    "server down")
        pid="\$(cat "$work/server.pid")"
        kill "\$pid"
        while kill -0 "\$pid" 2>/dev/null; do sleep 0.05; done ;;
    "server up")
        # Its parent is this helper, which ends at once: the run stops it through its pid file instead. The old
        # server's lines go first, so only the new one's "listening" counts.
        : >"$work/server.txt"
        "$build/server/zh_server" --port "${address##*:}" --db "$work/server.db" --settings "$zh_root/assets/values" \\
            --clock-file "$work/progress" >>"$work/server.txt" 2>&1 &
        echo \$! >"$work/server.pid"
        for _ in \$(seq 1 100); do
            grep -q "^listening on " "$work/server.txt" && exit 0
            sleep 0.1
        done
        exit 1 ;;
    "folder down") chattr +i "$folder" "$folder"/* ;;
    "folder up") chattr -i "$folder" "$folder"/* ;;
    *) exit 2 ;;
esac
OUTAGE
    chmod +x "$work/outage.sh"
    outage_args=(--outage-command "$work/outage.sh")
fi

# The week starts on a fixed morning, so every run sees the same days.
clock=1798790400
run_host() {
    local log="$1"
    shift
    local status=0
    LD_PRELOAD="$preload" "$JAVA_HOME/bin/java" -Xrs -Dzh.program="$zh_name" -cp "$build/host/host.jar" \
        -Djava.library.path="$build/module" com.quenvari.talvessa.vemo.HostMain --assets "$package" --script "$script" \
        --fps 0 --clock "$clock" --progress "$work/progress" --frames 100000 ${png_dir:+--png-dir "$png_dir"} \
        ${outage_args[@]+"${outage_args[@]}"} $([ "$verbose" -eq 0 ] && [ "$outages" -eq 0 ] || echo --verbose) "$@" \
        >"$log" 2>"$log.err" || status=$?
    if [ "$verbose" -eq 1 ]; then cat "$log"; else grep -E '  (scene|hunt end|checkpoint|killed|popup|outage) ' "$log" || true; fi
    return "$status"
}

logs=("$work/host-1.log")
status=0
run_host "$work/host-1.log" ${kill_at:+--kill-at "$kill_at"} --sections "$work/sections.txt" || status=$?
# Status 2 is the host refusing the script (a malformed line): its own line names it.
if [ "$status" -eq 2 ] && grep -q '(--help shows the usage)$' "$work/host-1.log.err"; then
    grep '(--help shows the usage)$' "$work/host-1.log.err" | head -1 >&2
    exit 2
fi
if [ -n "$kill_at" ]; then
    grep -q "  killed$" "$work/host-1.log" || zh_fail "the host ended before frame $kill_at (status $status)"
    echo "$zh_name: the host was killed at frame $kill_at; starting it again"
    if [ "$outages" -eq 1 ]; then
        # Killed inside an outage, whose end died with the host: the server and the folder come back for the
        # restarted run, as the network and the storage of a device come back.
        kill -0 "$(cat "$work/server.pid")" 2>/dev/null || "$work/outage.sh" server up ||
            zh_fail "the game server did not start again after the kill"
        [ ! -d "$folder" ] || "$work/outage.sh" folder up 2>/dev/null || true
    fi
    logs+=("$work/host-2.log")
    status=0
    run_host "$work/host-2.log" --sections "$work/sections.txt" || status=$?
fi
last="${logs[${#logs[@]}-1]}"
if [ "$status" -ne 0 ]; then
    grep '^host: failed' "$last" >&2 || tail -20 "$last.err" >&2
    zh_fail "the host failed (status $status)"
fi

# The server keeps what the device sent last of every section.
account_sections="$(sqlite3 "$work/server.db" "SELECT name || char(9) || text FROM sections WHERE account_id = \
    (SELECT MAX(account_id) FROM sections) ORDER BY name" 2>/dev/null || true)"
disagree=0
while IFS=$'\t' read -r name text; do
    [ -n "$name" ] || continue
    # A section the server lacks reads as empty, which differs from any text the device sent.
    server_text="$(grep -F "$name"$'\t' <<<"$account_sections" | head -1 | cut -f2- || true)"
    if [ "$server_text" != "$text" ]; then
        echo "$zh_name: the server's $name differs from the device's"
        disagree=1
    fi
done <"$work/sections.txt"

# What the game logged of the requests and saves the outages made fail (it logs them only to the host's
# standard error, which --outages keeps in host-N.log.err).
if [ "$outages" -eq 1 ]; then
    failures="$(for log in "${logs[@]}"; do cat "$log.err"; done |
        grep -E 'upload batch failed|lost \(kind|Couldn.t connect|could not write|could not be written|cannot write' |
        sed -e 's/^Quenvari: //' -e 's/ port [0-9]* / port N /' -e "s|$work/||" | sort | uniq -c || true)"
    if [ -z "$failures" ]; then
        echo "$zh_name: the game logged no failed request or save in the outages"
    else
        while read -r count line; do
            echo "$zh_name: logged in the outages ($count): $line"
        done <<<"$failures"
    fi
fi

grep '^host: scene ' "$last" | sed 's/^host: //'
summary="$(sed -n 's/^host: scenes \([0-9]*\), //p' "$last")"
[ -n "$summary" ] || zh_fail "the host printed no summary"
value() { sed -n "s/.*$1 \([0-9a-f]*\).*/\1/p" <<<"$summary"; }
scenes=0
hunts=0
for log in "${logs[@]}"; do
    scenes=$((scenes + $(grep -c '  scene       ' "$log" || true)))
    hunts=$((hunts + $(grep -c '  hunt end ' "$log" || true)))
done
echo "playthrough: zombies $(value zombies), server and device $([ "$disagree" -eq 0 ] && echo agree || echo disagree)"
echo "playthrough: scenes $scenes, hunts $hunts, caught $(value caught), coins $(value coins), premium $(value premium)," \
    "level $(value level), sections saved $(value 'sections saved'), digest $(value digest)"
[ "$disagree" -eq 0 ] || exit 1
