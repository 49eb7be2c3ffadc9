#!/bin/sh
# Builds the fuzz targets with clang and runs each for a bounded time over a
# copy of its seed corpus (the committed corpus never grows).  Prints the
# executions and findings per target; exits non-zero when any target finds
# a crash, a sanitizer report, a broken invariant, a leak or a hang.
#
#   fuzz/run.sh [seconds-per-target]     (default 60)
#
# FUZZ_JOBS sets how many targets run at once (default: the processor count).
set -eu

seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: $0 [seconds-per-target]" >&2; exit 2 ;; esac

cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-fuzz
targets="master_file real_teams draft_file colors text_reader decimal picture wildcard key_decoder csv_import simulate_sums http_request"
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
count=$(echo "$targets" | wc -w)
[ "$jobs" -le "$count" ] || jobs=$count

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

runs=$build/runs
rm -rf "$runs"
mkdir -p "$runs"

run_target() { # run_target <name>
  dir=$runs/$1
  mkdir -p "$dir/corpus"
  cp "$root/fuzz/corpus/$1/"* "$dir/corpus/"
  # The readers' files go to a folder in memory where there is one.
  scratch=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/grx-fuzz-$1.XXXXXX")
  set +e
  GRX_FUZZ_TMP=$scratch \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz_$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1
  echo $? >"$dir/rc"
  rm -rf "$scratch"
}

echo "Fuzzing $count targets for $seconds s each, $jobs at a time"
running=0
for t in $targets; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

failed=0
printf '%-12s %14s  %s\n' target executions findings
for t in $targets; do
  dir=$runs/$t
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  findings=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  rc=$(cat "$dir/rc")
  if [ -z "$findings" ] && [ "$rc" -eq 0 ]; then
    printf '%-12s %14s  %s\n' "$t" "${execs:-?}" none
    continue
  fi
  failed=1
  printf '%-12s %14s  %s\n' "$t" "${execs:-?}" "exit $rc"
  for f in $findings; do echo "    $f  (replay: $build/fuzz_$t $f)"; done
  grep -E 'ERROR: |runtime error|invariant broken|SUMMARY' "$dir/log" | head -n 5 | sed 's/^/    /'
done
[ "$failed" -eq 0 ] || echo "Findings: see the logs in $runs/<target>/log"
exit "$failed"
