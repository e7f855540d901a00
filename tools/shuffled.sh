#!/usr/bin/env bash
# Builds the tests without sanitizers (Release) and runs every test program whole, its cases shuffled, so
# a case that leans on what ran before it in its process, on the clock or on the sanitizers' memory layout
# fails here, where CTest's one process per case would hide it. Then it plays the playthrough roads (the tests of
# label playthrough), which take seconds here and many minutes under the sanitizers.
set -euo pipefail
zh_usage="tools/shuffled.sh
Builds the tests in Release without sanitizers (preset \"release\") and runs every test program whole, shuffled,
then the playthrough roads (ctest -L playthrough) with the time each took; any failure exits 1.
Environment: BUILD_DIR (default build/release), SEED (default random, printed), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
[ $# -eq 0 ] || zh_refuse "unexpected argument \"$1\""
[ -z "${SEED:-}" ] || zh_number SEED "$SEED" 1
build="$(zh_build_dir BUILD_DIR build/release)"
jobs="$(zh_jobs)"
zh_configure release "$build"
cmake --build "$build" -j "$jobs" || zh_fail "the build failed"

seed="${SEED:-$((RANDOM % 99999 + 1))}"
echo "shuffled: seed $seed (SEED=$seed tools/shuffled.sh repeats this order)"
export TZ=UTC
logs="$build/shuffled-logs"
rm -rf "$logs"
mkdir -p "$logs"
count=0
for exe in "$build"/tests/*_tests; do
  [ -x "$exe" ] || continue
  # At most one program per core at a time; each leaves its exit status beside its log.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  name="$(basename "$exe")"
  (
    status=0
    timeout 1200 "$exe" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$logs/$name.log" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
  ) &
  count=$((count + 1))
done
wait
failed=()
for status in "$logs"/*.status; do
  name="$(basename "$status" .status)"
  if [ "$(cat "$status")" != 0 ]; then
    failed+=("$name")
    echo "shuffled $name: FAILED, status $(cat "$status") (log: $logs/$name.log)"
    grep -E -A8 'Failure|FAILED|Death test' "$logs/$name.log" | head -40 || tail -30 "$logs/$name.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  zh_fail "${#failed[@]} program(s) failed: ${failed[*]}"
fi
echo "shuffled: $count programs passed whole and shuffled"

junit="$build/road-times.xml"
rm -f "$junit"
status=0
ctest --test-dir "$build" -L playthrough --output-on-failure --no-tests=error -j "$jobs" --output-junit "$junit" || status=$?
[ ! -f "$junit" ] || python3 "$zh_root/tools/slowest_tests.py" "$junit" "$build" --count 40 || true
[ "$status" -eq 0 ] || zh_fail "the playthrough roads failed (their log: $build/Testing/Temporary/LastTest.log)"
echo "shuffled: the playthrough roads passed"
