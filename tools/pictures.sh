#!/usr/bin/env bash
# Makes every picture of docs/pictures/ again with the command docs/pictures/pictures.txt gives for it, into a
# fresh folder, and compares them with the committed ones (--check) or puts them in place (--write). A picture
# that differs only in its PNG encoding but not in a pixel counts as the same. A picture of one colour, or one
# made on a frame where only a scene change's fade is drawn, shows no screen and is refused.
set -euo pipefail
zh_usage="tools/pictures.sh --check | --write [--verbose]
Builds the picture tools, the runner, the module, the Java host and the game server (preset \"release\", or
the build folder BUILD_DIR as it is configured) and runs every command of docs/pictures/pictures.txt into a
temporary folder.
  --check     compares each picture made with the committed one; fails (status 1) naming every picture
              that differs, is missing, or is made but not committed, every committed picture no
              command makes, and every picture committed or made that is a single colour or was made
              on a frame where only the fade of a scene change is drawn
  --write     puts the pictures made in docs/pictures/ (a folder a command fills loses the files it no
              longer makes); fails naming the pictures written that are a single colour or of the fade
  --verbose   each command's output as it ends
Environment: BUILD_DIR (default build/release), JOBS (default: every core), ZH_PICTURES (the picture folder
and its pictures.txt, default docs/pictures), ZH_SKIP_BUILD=1 (use the build as it is)."
source "$(dirname "$0")/common.sh"
zh_help "$@"

mode=""
verbose=0
while [ $# -gt 0 ]; do
    case "$1" in
        --check | --write)
            [ -z "$mode" ] || [ "$mode" = "${1#--}" ] || zh_refuse "--check and --write exclude each other"
            mode="${1#--}"
            shift ;;
        --verbose)
            verbose=1
            shift ;;
        *)
            zh_refuse "unknown argument \"$1\"" ;;
    esac
done
[ -n "$mode" ] || zh_refuse "needs --check or --write"

pictures="$(zh_absolute "${ZH_PICTURES:-$zh_root/docs/pictures}")"
manifest="$pictures/pictures.txt"
[ -f "$manifest" ] || zh_fail "no manifest at $manifest"

# The manifest's entries: PICTURES (space separated) and COMMAND, one pair a line.
entry_pictures=()
entry_commands=()
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in '' | '#'*) continue ;; esac
    [[ "$line" == *": "* ]] || zh_fail "pictures.txt: a line without \"PICTURES: COMMAND\": $line"
    entry_pictures+=("${line%%: *}")
    entry_commands+=("${line#*: }")
done <"$manifest"

build="$(zh_build_dir BUILD_DIR build/release)"
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
targets=(game_module host_jar zh_server zh_runner zh_same_pixels)
for command in "${entry_commands[@]}"; do
    first="${command%% *}"
    case "$first" in zh_*) targets+=("$first") ;; esac
done
if [ "${ZH_SKIP_BUILD:-0}" != 1 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    [ -f "$build/CMakeCache.txt" ] || zh_configure release "$build"
    zh_build_quietly "$build" $(printf '%s\n' "${targets[@]}" | sort -u)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TZ=UTC
export BUILD_DIR="$build"
export ZH_SKIP_BUILD=1

# run_entry I: entry I's command from the repository's root, its docs/pictures written into $work/made/I.
run_entry() {
    local index="$1" out="$work/made/$1" command first status=0
    mkdir -p "$out"
    command="${entry_commands[$index]//docs\/pictures/$out}"
    first="${command%% *}"
    case "$first" in zh_*) command="$build/tools/$command" ;; esac
    local begun
    begun="$(date +%s)"
    # The host notes each picture it writes, and whether only the fade was drawn in its frame.
    (cd "$zh_root" && export ZH_PICTURE_NOTES="$work/notes.$index" && eval "$command") >"$work/log.$index" 2>&1 || status=$?
    echo "$status" >"$work/status.$index"
    echo "$(($(date +%s) - begun))" >"$work/seconds.$index"
}

# The picture programs run side by side; the scripts one after another, as the main job's runs share the
# build's home folder and database. The long road runs beside them all.
started="$(date +%s)"
jobs="$(zh_jobs)"
scripts=()
for index in "${!entry_commands[@]}"; do
    case "${entry_commands[$index]}" in
        tools/playthrough.sh*) run_entry "$index" & ;;
        tools/*) scripts+=("$index") ;;
        *)
            while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
            run_entry "$index" & ;;
    esac
done
(for index in ${scripts[@]+"${scripts[@]}"}; do run_entry "$index"; done) &
wait

failed=0
for index in "${!entry_commands[@]}"; do
    status="$(cat "$work/status.$index" 2>/dev/null || echo 1)"
    if [ "$verbose" -eq 1 ] || [ "$status" != 0 ]; then
        echo "--- ${entry_commands[$index]} (status $status, $(cat "$work/seconds.$index" 2>/dev/null || echo '?') s)"
        tail -n "$([ "$status" != 0 ] && echo 30 || echo 5)" "$work/log.$index"
    fi
    if [ "$status" != 0 ]; then
        echo "$zh_name: the command failed: ${entry_commands[$index]}"
        failed=1
    fi
done
[ "$failed" -eq 0 ] || zh_fail "a command failed; no picture was compared or written"

# What each entry owns: the files it names, or every file in a folder it names, committed or made.
owned="$work/owned"
: >"$owned"
pairs="$work/pairs"
: >"$pairs"
for index in "${!entry_commands[@]}"; do
    for name in ${entry_pictures[$index]}; do
        case "$name" in
            */)
                printf '%s\n' "${name%/}" >>"$owned"
                {
                    [ ! -d "$pictures/$name" ] || (cd "$pictures" && find "${name%/}" -type f)
                    [ ! -d "$work/made/$index/$name" ] || (cd "$work/made/$index" && find "${name%/}" -type f)
                } | sort -u | while IFS= read -r file; do printf '%s\t%s\n' "$index" "$file"; done >>"$pairs" ;;
            *)
                printf '%s\n' "$name" >>"$owned"
                printf '%s\t%s\n' "$index" "$name" >>"$pairs" ;;
        esac
    done
done

# Same bytes, or the same pixels in another encoding.
same_picture() {
    cmp -s "$1" "$2" || "$build/tools/zh_same_pixels" "$1" "$2" 2>/dev/null
}

# What shows no screen: a picture the host made while only the fade of a scene change was drawn (its last note
# for the file says so), or one of a single colour, made or committed. A picture gets one line, its first fault.
blank="$work/blank"
: >"$blank"
: >"$work/candidates"
: >"$work/refused"
refuse() {
    grep -qxF -- "$1" "$work/refused" && return 0
    echo "$1" >>"$work/refused"
    echo "$1: $2" >>"$blank"
}
while IFS=$'\t' read -r index file; do
    made="$work/made/$index/$file"
    if [ -f "$made" ] && [ -f "$work/notes.$index" ] &&
        awk -F'\t' -v path="$made" '$1 == path { last = $2 } END { exit last == "fade" ? 0 : 1 }' "$work/notes.$index"; then
        refuse "$file" "its command makes it on a frame where only the fade of a scene change is drawn"
    elif [ -f "$made" ]; then
        printf '%s\t%s\t%s\n' "$made" "$file" "its command makes a picture of one colour" >>"$work/candidates"
    fi
    if [ "$mode" = check ] && [ -f "$pictures/$file" ]; then
        printf '%s\t%s\t%s\n' "$pictures/$file" "$file" "the committed picture is of one colour" >>"$work/candidates"
    fi
done <"$pairs"
cut -f1 "$work/candidates" >"$work/candidate_paths"
"$build/tools/zh_same_pixels" --one-colour "$work/candidate_paths" >"$work/one_colour" || true
while IFS= read -r line; do
    path="${line%%: *}"
    IFS=$'\t' read -r _ file reason < <(awk -F'\t' -v path="$path" '$1 == path { print; exit }' "$work/candidates")
    case "$line" in
        *": no readable PNG") refuse "$file" "no readable PNG" ;;
        *) refuse "$file" "$reason (${line#*: })" ;;
    esac
done <"$work/one_colour"

differ=()
while IFS= read -r line; do differ+=("$line"); done <"$blank"
while IFS=$'\t' read -r index file; do
    committed="$pictures/$file"
    made="$work/made/$index/$file"
    if grep -qxF -- "$file" "$work/refused"; then
        continue
    elif [ ! -f "$made" ]; then
        differ+=("$file: committed, but its command no longer makes it")
    elif [ ! -f "$committed" ]; then
        differ+=("$file: made by its command, but not committed")
    elif ! same_picture "$committed" "$made"; then
        differ+=("$file: differs from what its command makes")
    fi
done <"$pairs"

# A committed picture no entry names is one nobody can make again.
while IFS= read -r file; do
    covered=0
    while IFS= read -r name; do
        if [ "$file" = "$name" ] || [[ "$file" == "$name/"* ]]; then
            covered=1
            break
        fi
    done <"$owned"
    [ "$covered" -eq 1 ] || differ+=("$file: committed, but pictures.txt names no command for it")
done < <(cd "$pictures" && find . -type f ! -name pictures.txt | sed 's|^\./||' | sort)

seconds=$(($(date +%s) - started))
if [ "$mode" = check ]; then
    if [ ${#differ[@]} -gt 0 ]; then
        for line in "${differ[@]}"; do echo "$zh_name: $line"; done
        zh_fail "${#differ[@]} picture(s) show no screen or are not what their commands make (tools/pictures.sh --write makes them again)"
    fi
    echo "$zh_name: $(wc -l <"$pairs") pictures are what their commands make (${seconds} s)"
    exit 0
fi

# --write: the pictures made replace the committed ones; a folder entry's stale files go.
written=0
while IFS=$'\t' read -r index file; do
    committed="$pictures/$file"
    made="$work/made/$index/$file"
    if [ ! -f "$made" ]; then
        rm -f "$committed"
    elif [ ! -f "$committed" ] || ! same_picture "$committed" "$made"; then
        mkdir -p "$(dirname "$committed")"
        cp "$made" "$committed"
        written=$((written + 1))
    fi
done <"$pairs"
for line in "${differ[@]}"; do
    case "$line" in *"names no command"*) echo "$zh_name: ${line}" ;; esac
done
echo "$zh_name: $written picture(s) written, the others were already what their commands make (${seconds} s)"
if [ -s "$blank" ]; then
    while IFS= read -r line; do echo "$zh_name: $line"; done <"$blank"
    zh_fail "$(wc -l <"$blank") picture(s) show no screen"
fi
