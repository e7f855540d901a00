#!/usr/bin/env bash
# Shows which slips a change's tests let through: picks small mutants in the product lines (module/, server/,
# engine/, soundlib/) the working tree changed since a base commit, builds each one in a Release build and runs
# the test programs that link the mutated file (its layer's and those above), whole. Each mutant is one file's
# one line at a time, put back right after its build; the survivors are printed with file and line, the kill
# rate last. The work is tools/mutants.py's.
set -euo pipefail
zh_usage="tools/mutants.sh [BASE] [--file PATH]... [--count N] [--seed S] [--boundaries] [--area-only] [--only N,N...] [--budget MINUTES] [--list]
Puts small slips into the product lines changed since the commit BASE, one at a time, and runs the test
programs that link each (built in Release without sanitizers, preset \"release\"); prints each mutant's fate,
the survivors with their file and line, and the kill rate last.
  --file PATH       only this product file (repeats); without BASE, every line of it (for a change that
                    touched only tests: the files whose rules they pin)
  --count N         how many mutants (default 20): one a file first, then one a line, then more
  --seed S          which ones: the same seed on the same change picks the same mutants (default 1)
  --boundaries      every boundary slip of the lines instead of a sample: each comparison (< <= > >= == !=,
                    and SQL's < <= > >= <> != inside strings) to its neighbour (< to <=) and its flip (< to >=;
                    == and != to each other only), and each constant a comparison reads, a literal beside it or
                    the file's named constant, one less and one more; no --count or --seed with it
  --area-only       only the test programs of the file's own area (module/ui/... -> ui_*): quicker; a slip
                    that only the layers above would notice then counts as a survivor
  --only N,N...     only these of the picks, by the numbers --list prints for the same options (the
                    survivors of a run tried again against new tests)
  --budget MINUTES  no new mutant starts after this (default 60); those left are counted as not tried
  --list            prints the picks and stops (nothing is built or changed)
The slips: a comparison flipped or moved by one, && and || swapped, a constant changed, an assignment or a
call removed, a return value made its type's empty value. A mutant that does not build is left out of the
rate; with more than one file, each file's tally is printed before it. The file is put back before the mutant's tests run; an interrupted run puts it back on its next start.
Environment: BUILD_DIR (default build/release), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"

base=""
count=20
seed=1
budget=60
list=0
extra=()
boundaries=0
sampled=""
files=()
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --count | --seed | --budget | --file | --only)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            case "$1" in
                --file)
                    path="$(realpath -m "$(zh_absolute "$2")")"
                    case "$path" in
                        "$zh_root"/module/* | "$zh_root"/server/* | "$zh_root"/engine/* | "$zh_root"/soundlib/*) ;;
                        *) zh_refuse "--file needs a product file under module/, server/, engine/ or soundlib/, not \"$2\"" ;;
                    esac
                    [ -f "$path" ] || zh_refuse "--file needs a file, not \"$2\""
                    files+=(--file "${path#"$zh_root"/}") ;;
                --count) zh_number --count "$2" 1; count="$((10#$2))"; sampled="--count" ;;
                --seed) zh_number --seed "$2" 0; seed="$((10#$2))"; sampled="--seed" ;;
                --budget) zh_number --budget "$2" 1; budget="$((10#$2))" ;;
                --only)
                    [[ "$2" =~ ^[0-9]{1,9}(,[0-9]{1,9})*$ ]] || zh_refuse "--only needs pick numbers separated by commas (3,17,40), not \"$2\""
                    only="$2" ;;
            esac
            shift 2 ;;
        --list)
            list=1
            shift ;;
        --boundaries)
            boundaries=1
            shift ;;
        --area-only)
            extra+=(--area-only)
            shift ;;
        -*)
            zh_refuse "unknown option \"$1\"" ;;
        *)
            [ -z "$base" ] || zh_refuse "unexpected argument \"$1\" (one BASE commit only)"
            base="$1"
            shift ;;
    esac
done
[ -n "$base" ] || [ ${#files[@]} -gt 0 ] || zh_refuse "the BASE commit is missing (or a --file)"
[ "$boundaries" -eq 0 ] || [ -z "$sampled" ] || zh_refuse "--boundaries tries every boundary slip: no $sampled with it"
[ -z "$base" ] || git -C "$zh_root" rev-parse --verify --quiet "$base^{commit}" >/dev/null || zh_refuse "\"$base\" is no commit"

build="$(zh_build_dir BUILD_DIR build/release)"
[ "$boundaries" -eq 0 ] || extra+=(--boundaries)
[ -z "$only" ] || extra+=(--only "$only")
if [ "$list" -eq 1 ]; then
    extra+=(--list)
else
    [ -f "$build/CMakeCache.txt" ] || zh_configure release "$build"
    if grep -q "^ZH_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then
        echo "$zh_name: $build is a sanitized build; each mutant will take many times as long" >&2
    fi
fi
status=0
python3 "$zh_root/tools/mutants.py" ${base:+--base "$base"} ${files[@]+"${files[@]}"} --count "$count" --seed "$seed" --budget "$budget" --root "$zh_root" \
    --build "$build" --jobs "$(zh_jobs)" ${extra[@]+"${extra[@]}"} || status=$?
# Its own line has said why; a pick number past the picks is a wrong argument.
[ "$status" -eq 0 ] || exit "$([ "$status" -eq 2 ] && echo 2 || echo 1)"
