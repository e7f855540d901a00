#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in their own folder (the "fuzz" preset of
# CMakePresets.json), and runs each for a bounded time, all at once. Any crash, hang, memory blow-up or failed
# round trip fails the run.
set -euo pipefail
zh_usage="tools/fuzz.sh [SECONDS per target, default 20] [TARGET...]
Builds the fuzz targets (preset \"fuzz\") and runs each for SECONDS, all at once; TARGET names one of
tests/fuzz/ (json, csv, png, ..., default all). The corpus grows in BUILD/corpus/, failing inputs land in
BUILD/artifacts/. Environment: FUZZ_BUILD_DIR (default build/fuzz), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
seconds=20
case "${1:-}" in -*) zh_refuse "unknown option \"$1\"" ;; esac
if [ $# -gt 0 ]; then
    zh_number "the time per target" "$1" 1
    seconds="$1"
    shift
fi
# The target names, from the sources as tests/fuzz/CMakeLists.txt names them (PendingOrders.cpp -> pending_orders).
known=()
for source in "$zh_root"/tests/fuzz/*.cpp; do
    stem="$(basename "$source" .cpp)"
    [ "$stem" = FuzzMain ] || known+=("$(sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' <<<"$stem" | tr '[:upper:]' '[:lower:]')")
done
for name in "$@"; do
    case "$name" in -*) zh_refuse "unknown option \"$name\"" ;; esac
    case " ${known[*]} " in
        *" ${name#fuzz_} "*) ;;
        *) zh_refuse "no fuzz target \"$name\"; the targets are ${known[*]}" ;;
    esac
done
build="$(zh_build_dir FUZZ_BUILD_DIR build/fuzz)"
zh_configure fuzz "$build"
cmake --build "$build" --target fuzz_targets -j "$(zh_jobs)" || zh_fail "the build failed"

targets=()
if [ $# -gt 0 ]; then
  for name in "$@"; do targets+=("$build/tests/fuzz/fuzz_${name#fuzz_}"); done
else
  for exe in "$build"/tests/fuzz/fuzz_*; do [ -x "$exe" ] && targets+=("$exe"); done
fi

export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
export TZ=UTC
mkdir -p "$build/fuzz-logs" "$build/artifacts"
declare -A pids
failed=()
for exe in "${targets[@]}"; do
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  # Seeds come fresh from our writers and assets each run; the corpus grows across runs.
  rm -rf "$build/seeds/$name"
  if ! ZH_FUZZ_SEEDS="$build/seeds/$name" "$exe" >"$build/fuzz-logs/$name.log" 2>&1; then
    failed+=("$name")
    echo "fuzz $name: FAILED writing its seeds (log: $build/fuzz-logs/$name.log)"
    tail -30 "$build/fuzz-logs/$name.log"
    continue
  fi
  mkdir -p "$build/corpus/$name"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1536 -malloc_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "$build/seeds/$name" \
    >"$build/fuzz-logs/$name.log" 2>&1 &
  pids[$name]=$!
done

for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-logs/$name.log" | grep -o '[0-9]*$') runs, clean"
  else
    failed+=("$name")
    echo "fuzz $name: FAILED (log: $build/fuzz-logs/$name.log)"
    grep -A25 -m1 -E 'fuzz check failed|runtime error|ERROR: ' "$build/fuzz-logs/$name.log" || tail -40 "$build/fuzz-logs/$name.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  zh_fail "${#failed[@]} target(s) failed: ${failed[*]}; the inputs are in $build/artifacts/"
fi
echo "fuzz: ${#pids[@]} targets clean after ${seconds}s each"
