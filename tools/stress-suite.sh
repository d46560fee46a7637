#!/bin/sh
# Runs the whole test suite several times in a row while every processor is kept busy
# (`stress -c $(nproc)`), and records each run's result and wall time. A test that waits for a fixed
# time instead of for a condition fails here long before it fails in CI.
#
#   tools/stress-suite.sh [RUNS] [BUILD_DIR] [-- CTEST_ARGUMENTS...]
#
# RUNS defaults to 10, BUILD_DIR to build (already built). Q5_TEST_JOBS sets ctest's parallel jobs
# (default 4); Q5_STRESS_LOG the log (default /tmp/q5-stress-suite.log), one line per run; each
# run's ctest output goes beside it as LOG.N. Stops at the first failing run unless
# Q5_STRESS_KEEP_GOING=1; exit code 0 when all runs passed.
set -eu
cd "$(dirname "$0")/.."
RUNS=${1:-10}
BUILD_DIR=${2:-build}
[ $# -ge 2 ] && shift 2 || shift $#
[ "${1:-}" = "--" ] && shift
LOG=${Q5_STRESS_LOG:-/tmp/q5-stress-suite.log}
JOBS=${Q5_TEST_JOBS:-4}

if ! command -v stress >/dev/null 2>&1; then
    echo "stress is not installed (apt-get install stress)" >&2
    exit 2
fi
stress -c "$(nproc)" >/dev/null 2>&1 &
STRESS_PID=$!
trap 'kill "$STRESS_PID" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

echo "# $(date -u +%FT%TZ) $RUNS runs of $BUILD_DIR, ctest -j$JOBS $*, under stress -c $(nproc)" >>"$LOG"
run=1
status=0
while [ "$run" -le "$RUNS" ]; do
    start=$(date +%s)
    if (cd "$BUILD_DIR" && ctest --output-on-failure -j"$JOBS" "$@") >"$LOG.$run" 2>&1; then
        result=passed
    else
        result=FAILED
    fi
    seconds=$(($(date +%s) - start))
    summary=$(grep -E 'tests passed|tests failed' "$LOG.$run" | tail -n 1)
    failed=$(grep -E '^[[:space:]]*[0-9]+ - ' "$LOG.$run" | tr -s ' ' | tr '\n' ';' || true)
    echo "run $run: $result in ${seconds} s, load $(cut -d' ' -f1 /proc/loadavg): $summary $failed" | tee -a "$LOG"
    [ "$result" = passed ] || status=1
    [ "$status" -eq 0 ] || [ "${Q5_STRESS_KEEP_GOING:-0}" = 1 ] || exit 1
    run=$((run + 1))
done
exit "$status"
