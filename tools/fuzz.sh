#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in their own folder, and runs each for a
# bounded time, all at once. Any crash, hang, memory blow-up or failed round trip fails the run.
# Usage: tools/fuzz.sh [seconds per target, default 20] [target names, default all: json csv png ...]
# FUZZ_BUILD_DIR picks the build folder (default build/fuzz); the corpus found so far is kept there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"
seconds="${1:-20}"
shift || true
build="${FUZZ_BUILD_DIR:-build/fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
  -DZH_FUZZ=ON -DZH_TESTS=OFF -DZH_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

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
  echo "fuzz: ${#failed[@]} target(s) failed: ${failed[*]}; the inputs are in $build/artifacts/"
  exit 1
fi
echo "fuzz: ${#pids[@]} targets clean after ${seconds}s each"
