#!/usr/bin/env bash
# The scripted road on the fixed clock, checked from outside:
#   reference OUT       plays it once and keeps in OUT its checkpoints, hunt ends, scene changes and closing lines
#   replay REF          plays it again: the closing line must be the reference's
#   kill REF FRAME      kills the host at FRAME and starts it again: no catch, coin, zombie or premium unit
#                       lost or counted twice against the reference, and the server keeps what the device has
#   outages REF         the server stopped and the writable folder read-only for a minute each: the same
#                       possessions as the reference, the server keeps what the device has, and every file of
#                       the writable folder is whole
#   kill-offline REF FRAME
#                       the same with the script's outages played, killed inside one: the restarted run finds
#                       the server back, and what the device sent offline never reached it
#   kill-shows FRAME LINE
#                       kills the host at FRAME: the restarted run must print LINE (a grep pattern) again, for
#                       what a restart keeps that the possessions do not count
#   kill REF FRAME CHECKPOINT [cut]
#                       the same, for a road whose later part a restart plays otherwise (a hunt, whose draws
#                       follow the clock): the restarted run reaches CHECKPOINT holding what the reference held;
#                       with "cut" the restarted run ends there (hunts timed to the uncut road's clock would
#                       fail on it), and the server must still keep what the device has
#   forfeit REF FRAME CHECKPOINT [SINCE]
#                       kills the host at FRAME inside the hunt whose checkpoint is CHECKPOINT: the game does
#                       not play a hunt cut off again (the script goes on after the checkpoint CHECKPOINT
#                       names), so the restarted run comes back holding what the reference held at CHECKPOINT;
#                       a road that ends there ends so, nothing more and nothing less; with SINCE the road goes
#                       on: up to the checkpoint SINCE, which makes up the stored zombies the lost catches were,
#                       the player gains all else the reference gained, holds its zombies there, and from there to
#                       the end gains what the reference gained
#   claim BEFORE AFTER [TYPE]
#                       plays a road that claims the daily challenge between the checkpoints BEFORE and AFTER:
#                       one slot machine spin, its coins and zombies counted once (and not again by the end of
#                       the run), and the challenge (of TYPE, 4 the broken armours unless named) reached,
#                       succeeded and claimed in the device's and the server's data
#   kill-claim FRAME BEFORE
#                       kills the host at FRAME, between the checkpoint BEFORE and the end of a road that claims
#                       the daily challenge: a challenge the server keeps as claimed was paid by exactly one slot
#                       machine spin, in the first run or the restarted one, and one it keeps unclaimed by none;
#                       the player ends holding what he held at BEFORE and that spin's coins and zombies
#   longe               plays the long-range road: the factory's button leads to the long-range map (scene 6),
#                       a stop's unlock popup starts the hunt, the hunt ends with a long-range ending (popup 7, 8
#                       or 9), whose way back leads to the long-range map again, where the upgrade popup opens
#   results REF [--after CHECKPOINT] RESULT...
#                       the reference's hunts ended with these level-end results, in order; each popup was
#                       left for the factory, and each hunt's catches reached the player's storage once (what
#                       the player holds next, at a checkpoint or at the end, has grown by them); with --after,
#                       only the hunts after that checkpoint
# ZH_PLAYTHROUGH_SCRIPT names another road than the default one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mode="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() {
    ZH_SKIP_BUILD=1 "$root/tools/playthrough.sh" --work "$work/run" ${ZH_PLAYTHROUGH_SCRIPT:+--script "$ZH_PLAYTHROUGH_SCRIPT"} "$@" \
        >"$work/out.txt" 2>&1 || {
        # On standard error: a caller keeps play's output in a file of the work folder, which goes at the exit.
        cat "$work/out.txt" >&2
        echo "FAIL: the run failed" >&2
        exit 1
    }
    # The checkpoints with what the player held there, the hunts' results and the scene changes, then the
    # closing lines.
    grep -E '^playthrough: |  checkpoint  |  hunt end  |  scene change ' "$work/out.txt"
}

# What the player held at a checkpoint: caught, zombies, coins, premium and level.
held_at() {
    sed -n "s/.*  checkpoint  $2: hunts [0-9]*, \(caught .*\), sections saved .*/\1/p" "$1" | tail -1
}

# What the player held at the end, in the checkpoints' order: caught, zombies, coins, premium and level.
held_at_end() {
    local zombies
    zombies="$(sed -n 's/^playthrough: zombies \([0-9]*\), server and device agree$/\1/p' "$1")"
    sed -n "s/^playthrough: scenes [0-9]*, hunts [0-9]*, caught \([0-9]*\), \(coins .*\), sections saved .*/caught \1, zombies $zombies, \2/p" "$1"
}

# What the player gained from one holding to another, field by field.
gained() {
    awk -v from="$1" -v to="$2" 'BEGIN {
        n = split(from, a, ", "); split(to, b, ", ")
        for (i = 1; i <= n; ++i) { split(a[i], x, " "); split(b[i], y, " "); out = out (i > 1 ? ", " : "") x[1] " " y[2] - x[2] }
        print out
    }'
}

# The slot machine's grants of FIELD (coins, "zombies of kind [0-9]*") in the log on standard input, summed.
slot_grants_of() {
    sed -n "s/.*  slot machine granted $1 \([0-9]*\)$/\1/p" | awk '{ s += $NF } END { print s + 0 }'
}

# The competition section as the server keeps it for the run's account.
server_competition() {
    sqlite3 -cmd ".timeout 10000" "$work/run/server.db" "SELECT text FROM sections WHERE name = 'COMPETITION_INFO' \
        AND account_id = (SELECT MAX(account_id) FROM sections)"
}

# The fields a restart must keep: what the player owns and the agreement with the server.
kept() {
    sed -n 's/^playthrough: scenes [0-9]*, hunts \([0-9]*\), \(caught .*\), sections saved .*/hunts \1, \2/p; s/^playthrough: zombies/zombies/p' "$1"
}

case "$mode" in
    reference)
        play >"$1"
        cat "$1" ;;
    replay)
        play >"$work/again.txt"
        if ! diff <(tail -1 "$1") <(tail -1 "$work/again.txt"); then
            echo "FAIL: a second run of the same script ended differently"
            exit 1
        fi ;;
    outages)
        play --outages >"$work/outages.txt"
        # The run goes on with a log line for what failed: the sends while the server was away, the saves while
        # the folder was read-only; each checked where the road has that outage.
        script="${ZH_PLAYTHROUGH_SCRIPT:-$root/tools/scripts/playthrough.txt}"
        if grep -q '^outage [+0-9]* server ' "$script"; then
            grep -Eq '^playthrough.sh: logged in the outages \([0-9]*\): (upload batch failed|grant .* lost)' "$work/out.txt" ||
                { echo "FAIL: no failed send was logged while the server was away"; exit 1; }
        fi
        if grep -q '^outage [+0-9]* folder ' "$script"; then
            grep -q "outage      folder up" "$work/run/host-1.log" || { echo "FAIL: the folder outage never ended"; exit 1; }
            grep -q '^playthrough.sh: logged in the outages ([0-9]*): .*could not be written' "$work/out.txt" ||
                { echo "FAIL: no failed save was logged while the folder was read-only"; exit 1; }
        fi
        if ! diff <(kept "$1") <(kept "$work/outages.txt"); then
            echo "FAIL: the run with outages kept other possessions than the run without"
            exit 1
        fi
        for file in "$work/run/home/.local/share/zombiehunt"/*; do
            [ -s "$file" ] || { echo "FAIL: $(basename "$file") was left empty"; exit 1; }
            case "$(head -c 1 "$file")" in
                "{" | "[") python3 -m json.tool "$file" >/dev/null || { echo "FAIL: $(basename "$file") is cut"; exit 1; } ;;
                "<") python3 -c 'import sys, xml.etree.ElementTree as tree; tree.parse(sys.argv[1])' "$file" ||
                    { echo "FAIL: $(basename "$file") is cut"; exit 1; } ;;
            esac
        done ;;
    kill-shows)
        # What a restart must show again that the possessions do not count (a plant's sped-up cycle, gathered).
        play --kill-at "$1" --verbose >/dev/null
        grep -q "playthrough.sh: the host was killed at frame $1" "$work/out.txt" || { echo "FAIL: the run was never killed"; exit 1; }
        # grep -q reads from a file, not a pipe: it stops at the first match, and under pipefail the writer's
        # broken pipe would fail a run that showed the line.
        sed -n '/^host: going on after checkpoint/,$p' "$work/out.txt" >"$work/restarted.txt"
        if ! grep -q -- "$2" "$work/restarted.txt"; then
            echo "FAIL: the run killed at frame $1 never showed \"$2\" after its restart"
            exit 1
        fi ;;
    kill | kill-offline)
        if [ "$mode" = kill-offline ]; then
            play --kill-at "$2" --outages >"$work/killed.txt"
            # A road re-timed so that the kill misses the outage would test an ordinary kill.
            if ! grep -q "  outage      server down" "$work/run/host-1.log" || grep -q "  outage      server up" "$work/run/host-1.log"; then
                echo "FAIL: the kill at frame $2 came outside the script's server outage"
                exit 1
            fi
        elif [ "${4:-}" = cut ]; then
            road="${ZH_PLAYTHROUGH_SCRIPT:-$root/tools/scripts/playthrough.txt}"
            grep -q "^checkpoint [+0-9]* $3\( \|$\)" "$road" || { echo "FAIL: the road has no checkpoint $3"; exit 1; }
            awk -v at="$3" '{ print } $1 == "checkpoint" && $3 == at { print "end +60"; exit }' "$road" >"$work/cut.txt"
            ZH_PLAYTHROUGH_SCRIPT="$work/cut.txt" play --kill-at "$2" >"$work/killed.txt"
        else
            play --kill-at "$2" >"$work/killed.txt"
        fi
        grep -q "killed at frame $2" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: no kill at frame $2"; exit 1; }
        if [ $# -ge 3 ]; then
            [ -n "$(held_at "$1" "$3")" ] || { echo "FAIL: the reference passed no checkpoint $3"; exit 1; }
            if [ "$(held_at "$work/killed.txt" "$3")" != "$(held_at "$1" "$3")" ]; then
                echo "FAIL: started again after the kill at frame $2, the player reached $3 holding" \
                    "\"$(held_at "$work/killed.txt" "$3")\", not \"$(held_at "$1" "$3")\""
                exit 1
            fi
        elif ! diff <(kept "$1") <(kept "$work/killed.txt"); then
            echo "FAIL: the run killed at frame $2 kept other possessions than the run that went through"
            exit 1
        fi ;;
    forfeit)
        road="${ZH_PLAYTHROUGH_SCRIPT:-$root/tools/scripts/playthrough.txt}"
        next="$(awk -v at="$3" '$1 == "checkpoint" && $3 == at { print $4; exit }' "$road")"
        [ -n "$next" ] || { echo "FAIL: the road's checkpoint $3 names no checkpoint to go on after"; exit 1; }
        play --kill-at "$2" >"$work/killed.txt"
        grep -q "killed at frame $2" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: no kill at frame $2"; exit 1; }
        grep -q "  checkpoint  $3: " "$work/run/host-1.log" || { echo "FAIL: frame $2 came before the hunt"; exit 1; }
        sed -n "/  checkpoint  $3: /,\$p" "$work/run/host-1.log" >"$work/since.txt"
        grep -q "  hunt end " "$work/since.txt" &&
            { echo "FAIL: the hunt had ended before frame $2"; exit 1; }
        held="$(held_at "$1" "$3")"
        [ -n "$held" ] || { echo "FAIL: the reference passed no checkpoint $3"; exit 1; }
        # The restarted run passes the checkpoint it goes on after once its restart steps are done.
        back="$(held_at "$work/run/host-2.log" "$next")"
        if [ "$back" != "$held" ]; then
            echo "FAIL: started again after the kill in the hunt, the player holds \"$back\", not \"$held\" as at $3"
            exit 1
        fi
        now="$(held_at_end "$work/killed.txt")"
        if [ $# -lt 4 ]; then
            [ "$now" = "$held" ] || { echo "FAIL: killed in the hunt, the player ends holding \"$now\", not \"$held\" as at $3"; exit 1; }
        else
            since_ref="$(held_at "$1" "$4")"
            since="$(held_at "$work/run/host-2.log" "$4")"
            [ -n "$since_ref" ] && [ -n "$since" ] || { echo "FAIL: the reference or the restarted run passed no checkpoint $4"; exit 1; }
            # Up to SINCE the stored zombies differ by the lost catches, which SINCE makes up; all else the
            # restarted run gains as the reference did, or a loss there would pass unseen.
            but_zombies() { sed 's/, zombies [-0-9]*//'; }
            way="$(gained "$back" "$since" | but_zombies)"
            way_ref="$(gained "$(held_at "$1" "$next")" "$since_ref" | but_zombies)"
            if [ "$way" != "$way_ref" ]; then
                echo "FAIL: from $next to $4 the restarted run gained \"$way\", not \"$way_ref\" as the reference"
                exit 1
            fi
            if [ "$(grep -o 'zombies [0-9]*' <<<"$since")" != "$(grep -o 'zombies [0-9]*' <<<"$since_ref")" ]; then
                echo "FAIL: at $4 the restarted run holds \"$since\", not the reference's zombies (\"$since_ref\")"
                exit 1
            fi
            if [ "$(gained "$since" "$now")" != "$(gained "$since_ref" "$(held_at_end "$1")")" ]; then
                echo "FAIL: from $4 to the end the restarted run gained \"$(gained "$since" "$now")\"," \
                    "not \"$(gained "$since_ref" "$(held_at_end "$1")")\" as the reference"
                exit 1
            fi
        fi ;;
    kill-claim)
        play --kill-at "$1" >"$work/killed.txt"
        grep -q "killed at frame $1" "$work/out.txt" || { cat "$work/out.txt"; echo "FAIL: no kill at frame $1"; exit 1; }
        before="$(held_at "$work/run/host-1.log" "$2")"
        [ -n "$before" ] || { echo "FAIL: frame $1 came before the checkpoint $2"; exit 1; }
        # Each spin grants its prizes in one frame; the frames of either run that granted some.
        grants="$(grep -h '  slot machine granted ' "$work/run/host-1.log" "$work/run/host-2.log" || true)"
        spins="$(cut -d' ' -f2 <<<"$grants" | sort -u | grep -c . || true)"
        claimed="$(server_competition | python3 -c '
import base64, struct, sys, zlib
image = zlib.decompress(base64.b64decode(sys.stdin.read().strip()))
at = 41
count, = struct.unpack_from("<i", image, at)
at += 4 + 56 * count
print(image[at + 1 + 28] if image[at] else 0)')"
        if [ "$claimed" = 1 ] && [ "$spins" != 1 ]; then
            echo "FAIL: killed at frame $1, the server keeps the challenge claimed, but $spins slot machine spins paid for it"
            exit 1
        fi
        if [ "$claimed" != 1 ] && [ "$spins" != 0 ]; then
            echo "FAIL: killed at frame $1, the server keeps the challenge unclaimed, but $spins slot machine spins paid for it"
            exit 1
        fi
        sum_of() { slot_grants_of "$1" <<<"$grants"; }
        coins="$(grep -o 'coins [0-9]*' <<<"$before" | cut -d' ' -f2)"
        zombies="$(grep -o 'zombies [0-9]*' <<<"$before" | cut -d' ' -f2)"
        wanted="zombies $((zombies + $(sum_of 'zombies of kind [0-9]*'))), coins $((coins + $(sum_of coins)))"
        now="$(held_at_end "$work/killed.txt" | grep -o 'zombies [0-9]*, coins [0-9]*')"
        if [ "$now" != "$wanted" ]; then
            echo "FAIL: killed at frame $1, the player ends holding \"$now\", not \"$wanted\" (what he held at $2 and the spin's prizes)"
            exit 1
        fi ;;
    longe)
        play >"$work/longe.txt"
        awk '
            BEGIN { n = split("scene change to id 6|popup       UnlockLonge|scene change to id 2|hunt end    popup [789] |scene change to id 6|popup       PopupLongeUp", step, "|"); at = 1 }
            at <= n && $0 ~ step[at] { ++at }
            END { if (at <= n) { print "FAIL: the long-range road never reached \"" step[at] "\""; exit 1 } }' "$work/out.txt" ;;
    results)
        ref="$1"
        shift
        if [ "${1:-}" = --after ]; then
            grep -q "  checkpoint  $2: " "$ref" || { echo "FAIL: the reference passed no checkpoint $2"; exit 1; }
            sed -n "/  checkpoint  $2: /,\$p" "$ref" >"$work/after.txt"
            ref="$work/after.txt"
            shift 2
        fi
        ended="$(sed -n 's/.*  hunt end    //p' "$ref")"
        if [ "$ended" != "$(printf '%s\n' "$@")" ]; then
            printf 'FAIL: the hunts ended with\n%s\nnot with\n%s\n' "$ended" "$(printf '%s\n' "$@")"
            exit 1
        fi
        # The factory is scene 3; the pause screen's way out leads to the world map (4).
        awk '
            function fail(why) { print "FAIL: " why; bad = 1; exit 1 }
            function holds(line, what,    m) { return match(line, what " [0-9]+") ? substr(line, RSTART + length(what) + 1, RLENGTH - length(what) - 1) + 0 : -1 }
            function grown(caught, zombies, where) {
                if (caught - caught0 != sum || zombies - zombies0 != sum)
                    fail(where " the player holds caught " caught ", zombies " zombies ", not " caught0 + sum ", " zombies0 + sum)
                waiting = 0
            }
            /  checkpoint  / {
                if (!started) { caught0 = holds($0, "caught"); zombies0 = holds($0, "zombies"); started = 1 }
                else if (waiting) grown(holds($0, "caught"), holds($0, "zombies"), "after hunt " hunts ",")
            }
            /  hunt end    / { ++hunts; sum += holds($0, "caught"); leaving = waiting = 1 }
            # A change made at once ends "(at once)": the id is the number after "to id".
            /  scene change to id / && leaving {
                scene = holds($0, "to id")
                if (scene != 3) fail("hunt " hunts "\047s results popup led to scene " scene ", not to the factory")
                leaving = 0
            }
            /^playthrough: scenes / { caught = holds($0, "caught") }
            /^playthrough: zombies / { zombies = holds($0, "zombies") }
            END {
                if (bad) exit 1
                if (!started) fail("the reference passed no checkpoint")
                if (leaving) fail("hunt " hunts "\047s results popup was not left")
                if (waiting) grown(caught, zombies, "at the end")
            }' "$ref" ;;
    claim)
        play >"$work/claim.txt"
        log="$work/run/host-1.log"
        # What the player holds of FIELD (coins, zombies) at a checkpoint, and the machine's grants of it.
        held_of() { held_at "$work/claim.txt" "$1" | grep -o "$2 [0-9]*" | cut -d' ' -f2; }
        granted_of() { slot_grants_of "$1" <"$log"; }
        [ -n "$(held_of "$1" coins)" ] && [ -n "$(held_of "$2" coins)" ] || { echo "FAIL: the run passed no checkpoint $1 or $2"; exit 1; }
        spins="$(grep -c '  popup       PopupSlotMachine$' "$log" || true)"
        [ "$spins" = 1 ] || { echo "FAIL: the slot machine opened $spins times, not once"; exit 1; }
        grep -q '  slot machine granted ' "$log" || { echo "FAIL: the slot machine granted nothing"; exit 1; }
        # Each prize the player's holdings show, counted once by the claim and kept to the end.
        for field in coins zombies; do
            before="$(held_of "$1" $field)"
            after="$(held_of "$2" $field)"
            case $field in
                coins)
                    granted="$(granted_of 'coins')"
                    final="$(sed -n 's/^playthrough: scenes .*, coins \([0-9]*\), .*/\1/p' "$work/claim.txt")" ;;
                zombies)
                    granted="$(granted_of 'zombies of kind [0-9]*')"
                    final="$(sed -n 's/^playthrough: zombies \([0-9]*\), .*/\1/p' "$work/claim.txt")" ;;
            esac
            if [ "$((after - before))" != "$granted" ]; then
                echo "FAIL: the claim took the $field from $before to $after, but the slot machine granted $granted"
                exit 1
            fi
            [ "$final" = "$after" ] || { echo "FAIL: the $field went on from $after to $final after the claim"; exit 1; }
        done
        # The competition section as the device saved it last and as the server keeps it.
        device="$(sed -n 's/^COMPETITION_INFO\t//p' "$work/run/sections.txt")"
        server="$(server_competition)"
        for where in device server; do
            python3 - "$where" "${!where}" "${3:-4}" <<'DECODE' || exit 1
import base64, struct, sys, zlib
where, text, wanted = sys.argv[1], sys.argv[2], int(sys.argv[3])
try:
    image = zlib.decompress(base64.b64decode(text))
except Exception:
    sys.exit(f"FAIL: the {where}'s competition section does not unpack")
# Win streak and success count, then past the day stamp, the rank values and their flag to the history.
streak, successes = struct.unpack_from("<ii", image, 4)
at = 41
count, = struct.unpack_from("<i", image, at)
at += 4 + 56 * count
if not image[at]:
    sys.exit(f"FAIL: the {where} keeps no current challenge")
item = at + 1
kind, = struct.unpack_from("<i", image, item)
target, score = struct.unpack_from("<ii", image, item + 20)
claimed = image[item + 28]
status, = struct.unpack_from("<i", image, item + 29)
if (kind, score, status, claimed, successes) != (wanted, target, 2, 1, 1):
    sys.exit(f"FAIL: the {where} keeps challenge type {kind} at {score}/{target}, status {status}, "
             f"claimed {claimed}, successes {successes}; not challenge type {wanted} done, succeeded once and claimed")
DECODE
        done ;;
    *)
        echo "usage: playthrough_test.sh reference OUT | replay REF | kill REF FRAME [CHECKPOINT [cut]] | kill-offline REF FRAME |" \
            "outages REF | forfeit REF FRAME CHECKPOINT [SINCE] | kill-claim FRAME BEFORE | results REF [--after CHECKPOINT] RESULT... | claim BEFORE AFTER [TYPE]" >&2
        exit 2 ;;
esac
