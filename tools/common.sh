#!/usr/bin/env bash
# Sourced by the scripts of tools/, so they read their arguments and report alike: usage for --help before
# anything is built, one line naming a wrong argument and exit status 2, exit status 1 when the job failed.
# The scripts stay in the caller's working folder, so a relative path means what it means there; the
# repository is $zh_root. Each script sets zh_usage (the text after "usage: ") before sourcing this file.

# Run rather than sourced: it is no command of its own, and says so the way every script answers.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    if [ "${1:-}" = "--help" ]; then
        printf 'usage: tools/common.sh --help\n%s\n' "Not a command: the scripts of tools/ source it for what they share (usage, refusals, build folders,
the quiet build, the packaged assets). Run one of them instead; docs/tools.md lists them."
        exit 0
    fi
    if [ $# -gt 0 ]; then
        echo "common.sh: unknown argument \"$1\": it is sourced by the scripts of tools/, not run (--help shows the usage)" >&2
    else
        echo "common.sh: it is sourced by the scripts of tools/, not run (--help shows the usage)" >&2
    fi
    exit 2
fi

zh_name="$(basename "$0")"
zh_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Prints the usage and ends when any argument asks for it.
zh_help() {
    local word
    for word in "$@"; do
        if [ "$word" = "--help" ]; then
            printf 'usage: %s\n' "$zh_usage"
            exit 0
        fi
    done
}

# A wrong command line: one line naming it, status 2.
zh_refuse() {
    echo "$zh_name: $1 (--help shows the usage)" >&2
    exit 2
}

# The job failed: one line saying why, status 1.
zh_fail() {
    echo "$zh_name: $1" >&2
    exit 1
}

# zh_number NAME VALUE LOWEST [HIGHEST]: refuses VALUE unless it is a whole number from LOWEST up (to HIGHEST).
# More than 18 digits is refused too: bash's arithmetic would wrap it round.
zh_number() {
    if ! [[ "$2" =~ ^[0-9]{1,18}$ ]] || [ "$((10#$2))" -lt "$3" ] || { [ $# -ge 4 ] && [ "$((10#$2))" -gt "$4" ]; }; then
        zh_refuse "$1 needs a whole number from $3${4:+ to $4}, not \"$2\""
    fi
}

# zh_absolute PATH: the path against the caller's working folder.
zh_absolute() {
    case "$1" in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s\n' "$PWD/$1" ;;
    esac
}

# zh_build_dir VARIABLE DEFAULT: the build folder the variable names (against the working folder), else the
# default under the repository.
zh_build_dir() {
    local chosen="${!1:-}"
    if [ -n "$chosen" ]; then
        zh_absolute "$chosen"
    else
        printf '%s\n' "$zh_root/$2"
    fi
}

# How many jobs a build and a test run take: JOBS, else every core.
zh_jobs() {
    printf '%s\n' "${JOBS:-$(nproc)}"
}

# zh_configure PRESET BUILD: what the machine lacks installed, then the build folder configured from the
# preset of CMakePresets.json.
zh_configure() {
    bash "$zh_root/tools/setup.sh" || zh_fail "the packages the build needs could not be installed"
    export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
    cmake -S "$zh_root" --preset "$1" -B "$2" >/dev/null || zh_fail "the build folder $2 could not be configured"
}

# zh_build_quietly BUILD TARGET...: builds the targets with the build's lines in BUILD/build.log; a failed
# build shows the log's end and fails the script.
zh_build_quietly() {
    local build="$1"
    shift
    if ! cmake --build "$build" -j "$(zh_jobs)" --target "$@" >"$build/build.log" 2>&1; then
        tail -40 "$build/build.log" >&2
        zh_fail "the build failed (the whole log: $build/build.log)"
    fi
}

# zh_package_assets FOLDER: the asset folder as the device's package lays it out, made afresh: the placeholder
# files of our own (bitmap fonts, particles, the frame-size manifest the placeholder art is sized by) go with
# the resources, where the module's search paths find them.
zh_package_assets() {
    local package="$1" entry file
    rm -rf "$package"
    mkdir -p "$package/resources-hd"
    for entry in "$zh_root"/assets/*; do
        case "$entry" in */assets/resources-hd | */assets/placeholder) ;; *) ln -s "$entry" "$package/" ;; esac
    done
    for file in "$zh_root"/assets/resources-hd/* "$zh_root"/assets/placeholder/*; do
        ln -s "$file" "$package/resources-hd/"
    done
}
