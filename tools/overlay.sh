#!/usr/bin/env bash
# The developer overlay exists only in a build made with ZH_DEBUG_OVERLAY: this builds the overlay's test
# program that way in its own folder and runs it whole, so its cases run rather than skip.
set -euo pipefail
zh_usage="tools/overlay.sh
Builds popups_rewards_tests in Release with ZH_DEBUG_OVERLAY=ON (preset \"overlay\") and runs it; fails when
an overlay case is skipped. Environment: BUILD_DIR (default build/overlay), JOBS (default: every core)."
source "$(dirname "$0")/common.sh"
zh_help "$@"
[ $# -eq 0 ] || zh_refuse "unexpected argument \"$1\""
build="$(zh_build_dir BUILD_DIR build/overlay)"
zh_configure overlay "$build"
zh_build_quietly "$build" popups_rewards_tests

export TZ=UTC
log="$build/overlay-tests.log"
status=0
"$build/tests/popups_rewards_tests" --gtest_brief=0 >"$log" 2>&1 || status=$?
if [ "$status" != 0 ]; then
  grep -E -A8 'Failure|FAILED' "$log" | head -40 || tail -30 "$log"
  zh_fail "popups_rewards_tests failed with the overlay, status $status (log: $log)"
fi
# In this build only the default build's case may skip.
skipped="$(grep -E '^\[  SKIPPED \] [A-Za-z]' "$log" | grep -v 'DebugOverlay.ADefaultBuildHasNoOverlay' || true)"
[ -z "$skipped" ] || zh_fail "skipped with the overlay: ${skipped//$'\n'/, }"
grep -q '^\[       OK \] DebugOverlay.CancelRestoresAndAcceptWritesTheValues' "$log" ||
  zh_fail "the overlay's case did not run (log: $log)"
echo "overlay: popups_rewards_tests passed with the overlay built"
