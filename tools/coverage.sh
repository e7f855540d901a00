#!/usr/bin/env bash
# Builds everything with clang's source-based coverage over a Debug build (the "coverage" preset of
# CMakePresets.json), runs the tests, and prints what they executed of the product's code, folder by folder, then
# the largest functions that no test ran. It is a map for finding rules no test reaches, not a figure to raise.
set -euo pipefail
zh_usage="tools/coverage.sh [-R/-E REGEX] [-L/-LE LABEL] [--top N] [--report]
Builds every target with clang's source-based coverage (preset \"coverage\", Debug), runs the tests (all of
them, the playthrough roads too, unless -R/-E/-L/-LE choose, as ctest takes them), merges the profiles and
prints, for each folder of module/, server/, engine/, soundlib/ and tools/, the lines and functions the tests
executed, then the N largest functions no test ran (default 30). The whole list of those goes to
BUILD/coverage-unexecuted.txt, the table to BUILD/coverage-folders.txt.
--report: no build and no run, the report of the last run's profiles again.
A failed test is named and the report still printed; the run then exits 1.
Environment: COVERAGE_BUILD_DIR (default build/coverage), JOBS (build and test jobs, default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
tests=()
top=30
report_only=0
while [ $# -gt 0 ]; do
    case "$1" in
        -R | -E | -L | -LE)
            [ $# -ge 2 ] || zh_refuse "$1 needs a value"
            tests+=("$1" "$2")
            shift 2
            ;;
        --top)
            [ $# -ge 2 ] || zh_refuse "--top needs a value"
            zh_number --top "$2" 1
            top="$2"
            shift 2
            ;;
        --report)
            report_only=1
            shift
            ;;
        -*) zh_refuse "unknown option \"$1\"" ;;
        *) zh_refuse "unexpected argument \"$1\"" ;;
    esac
done
[ "$report_only" -eq 0 ] || [ ${#tests[@]} -eq 0 ] || zh_refuse "--report runs no test: it takes no -R, -E, -L or -LE"

build="$(zh_build_dir COVERAGE_BUILD_DIR build/coverage)"
profiles="$build/coverage-profiles"
merged="$build/coverage.profdata"
jobs="$(zh_jobs)"
status=0
# Configuring a folder of another build with this preset would turn it into a Debug build with another
# compiler's flags, so such a folder is refused untouched.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q -- '-fcoverage-mapping' "$build/CMakeCache.txt"; then
    zh_fail "$build is not a coverage build: name another folder or remove it"
fi
# A run configures first, which installs what the machine lacks (llvm-14 among it); a report installs nothing.
[ "$report_only" -eq 1 ] || zh_configure coverage "$build"
profdata_tool="$(command -v llvm-profdata-14 || command -v llvm-profdata || true)"
cov_tool="$(command -v llvm-cov-14 || command -v llvm-cov || true)"
[ -n "$profdata_tool" ] && [ -n "$cov_tool" ] || zh_fail "llvm-profdata and llvm-cov are not installed (Debian: llvm-14, tools/setup.sh)"
if [ "$report_only" -eq 0 ]; then
    echo "$zh_name: building in $build (its lines in $build/build.log)" >&2
    zh_build_quietly "$build" all
    rm -rf "$profiles"
    mkdir -p "$profiles"
    # One pool of profiles per program, merged as the processes end: thousands of test processes would
    # otherwise leave thousands of files of the whole game's counters.
    export LLVM_PROFILE_FILE="$profiles/%4m.profraw"
    export TZ=UTC
    ctest --test-dir "$build" --no-tests=error -j "$jobs" --timeout 600 ${tests[@]+"${tests[@]}"} \
        >"$build/coverage-tests.log" 2>&1 || status=$?
    grep -E '^\s*[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Not Run|Exception)' "$build/coverage-tests.log" >&2 || true
    tail -3 "$build/coverage-tests.log" >&2
    ls "$profiles"/*.profraw >/dev/null 2>&1 || zh_fail "the tests left no profile (their log: $build/coverage-tests.log)"
    "$profdata_tool" merge -sparse "$profiles"/*.profraw -o "$merged" || zh_fail "the profiles could not be merged"
fi
[ -f "$merged" ] || zh_fail "no profiles in $build: run without --report first"

# Every program and library the build made that holds coverage mappings: the test programs, the server, the
# tools and the module.
objects=()
while IFS= read -r file; do
    # Not piped into grep -q: its early exit breaks readelf's pipe, which pipefail counts as no match.
    if [[ "$(readelf -S "$file" 2>/dev/null)" == *__llvm_covmap* ]]; then
        objects+=("$file")
    fi
done < <(find "$build" -path "$build/_deps" -prune -o -path '*/CMakeFiles' -prune -o -type f \
    \( -name '*.so' -o -perm -u+x \) -print | sort)
[ ${#objects[@]} -gt 0 ] || zh_fail "no instrumented program in $build"
arguments=(-instr-profile="$merged" "${objects[0]}")
for object in "${objects[@]:1}"; do
    arguments+=(-object "$object")
done
"$cov_tool" export -format=text -skip-expansions "${arguments[@]}" \
    -ignore-filename-regex='(^|/)(tests|_deps)/|^/usr/' >"$build/coverage.json" 2>"$build/coverage-export.log" ||
    zh_fail "llvm-cov could not read the profiles (its messages: $build/coverage-export.log)"

python3 - "$build/coverage.json" "$zh_root" "$top" "$build" <<'EOF'
import collections, json, os, subprocess, sys

data_path, root, top, build = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
with open(data_path) as stream:
    data = json.load(stream)["data"][0]
areas = ("module/", "server/", "engine/", "soundlib/", "tools/")

def relative(path):
    path = os.path.relpath(path, root)
    return path if path.startswith(areas) else None

folders = collections.defaultdict(lambda: [0, 0, 0, 0])  # lines covered, lines, functions covered, functions
for entry in data["files"]:
    path = relative(entry["filename"])
    if not path:
        continue
    lines, functions = entry["summary"]["lines"], entry["summary"]["functions"]
    for key in {os.path.dirname(path), path.split("/")[0] + "/ (all)"}:
        row = folders[key]
        row[0] += lines["covered"]; row[1] += lines["count"]
        row[2] += functions["covered"]; row[3] += functions["count"]

# A function ran when any of its instantiations ran; one entry per place in the source. A function of internal
# linkage is named "FILE:NAME" (";" in later clang versions).
places = {}
for function in data["functions"]:
    regions = [r for r in function["regions"] if r[5] == 0]
    if not regions or not function["filenames"]:
        continue
    path = relative(function["filenames"][0])
    if not path:
        continue
    first = min(r[0] for r in regions)
    lines = max(r[2] for r in regions) - first + 1
    name = function["name"].rsplit(";", 1)[-1].rsplit(":", 1)[-1]
    ran, _, longest = places.get((path, first), (False, name, 0))
    places[(path, first)] = (ran or function["count"] > 0, name, max(longest, lines))
unexecuted = sorted(((path, line, name, lines) for (path, line), (ran, name, lines) in places.items() if not ran),
                    key=lambda u: (-u[3], u[0], u[1]))
shown = subprocess.run(["c++filt"], input="\n".join(u[2] for u in unexecuted) + "\n", capture_output=True,
                       text=True).stdout.split("\n")

def share(covered, count):
    return f"{covered}/{count} ({100.0 * covered / count:5.1f} %)" if count else "-"

table = [f"{'folder':<32} {'lines':>24} {'functions':>22}"]
for key in sorted(folders, key=lambda k: (k.split("/")[0], not k.endswith("(all)"), k)):
    row = folders[key]
    table.append(f"{key:<32} {share(row[0], row[1]):>24} {share(row[2], row[3]):>22}")
listing = [f"{lines:5d} lines  {path}:{line}  {shown[i] if i < len(shown) and shown[i] else name}"
           for i, (path, line, name, lines) in enumerate(unexecuted)]
with open(os.path.join(build, "coverage-folders.txt"), "w") as out:
    out.write("\n".join(table) + "\n")
with open(os.path.join(build, "coverage-unexecuted.txt"), "w") as out:
    out.write("\n".join(listing) + "\n")
print("\n".join(table))
print(f"\nthe {min(top, len(listing))} largest of the {len(listing)} functions no test ran (all in {build}/coverage-unexecuted.txt):")
print("\n".join(listing[:top]))
EOF
[ "$status" -eq 0 ] || zh_fail "a test failed (the names above, the whole log: $build/coverage-tests.log)"
