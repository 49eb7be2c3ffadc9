#!/bin/sh
# Runs every benchmark of the draft kit and prints one table: start-up of
# each program to its first screen with a 640-record master file, bytes
# sent to the terminal, computer picks and whole drafts, reading the master
# file and the five ranking reports, and peak memory.
# Usage: bench/run_all.sh [build folder]   (default build-bench, Release)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$top/build-bench}" && cd "${1:-$top/build-bench}" && pwd)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGRX_TESTS=OFF -DGRX_BENCH=ON >/dev/null
cmake --build "$build" -j2 >/dev/null
bin=$build/bin

# A league of 640 players: the sample league and its first 117 players again.
league=$(mktemp -d)
trap 'rm -rf "$league"' EXIT
cp "$top"/data/FOOTBALL.TEM "$top"/data/*.HLP "$league"/
{ cat "$top/data/MASTER.GRX"; head -c $((117 * 82)) "$top/data/MASTER.GRX"; } > "$league/MASTER.GRX"
# A draft set up and not yet begun, so the report program asks for a name.
printf '10S160111011111111111 2 4 4 2 1 1 2\r\n' > "$league/BENCH.90F"

row() { printf '| %-58s | %s |\n' "$1" "$2"; }
echo "| measure | result |"
echo "|---|---|"

startup() { # program marker
  out=$("$bin/grx_bench_startup" "$bin/$1" "$league" "$2" 20)
  row "$1: first screen (fastest / median), peak memory" \
    "$(echo "$out" | sed 's/.*fastest \([0-9.]* ms\), median \([0-9.]* ms\).*memory \([0-9]*\) KiB/\1 \/ \2, \3 KiB/')"
}
startup grxmnu "to select"
startup grxdraft "(Y/N)"
startup grxedit "Convert Positions"
startup grxrpt "8 characters or less"

# Google Benchmark figures: name, wall time, CPU time and the counters.
gbench() {
  "$bin/$1" --benchmark_color=false 2>/dev/null | awk '
    /^(BM_|Measure|FirstFrame)/ {
      extra = ""
      for (i = 7; i <= NF; i++) extra = extra " " $i
      printf "| %-58s | %s %s wall, %s %s CPU;%s |\n", $1, $2, $3, $4, $5, extra
    }'
}
gbench grx_bench_terminal
# The draft's figures, then each beside its floor (measured in the same run)
# or its goal, and the ratio.
draft=$("$bin/grx_bench_draft" --benchmark_color=false 2>/dev/null)
echo "$draft" | awk '
  /^BM_/ {
    extra = ""
    for (i = 7; i <= NF; i++) extra = extra " " $i
    printf "| %-58s | %s %s wall, %s %s CPU;%s |\n", $1, $2, $3, $4, $5, extra
  }'
echo "$draft" | awk '
  function counter(name,   i, kv) {
    for (i = 7; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return "?"
  }
  /^BM_DraftRounds16x21/ {
    printf "| %-58s | %s ms, floor %s ms, ratio %s |\n", "draft 16 x 21, the rounds (336 writes + 1 fdatasync floor)",
      counter("median_ms"), counter("floor_ms"), counter("ratio")
  }
  /^BM_WholeDraft16x21/ {
    printf "| %-58s | %s ms, floor %s ms, ratio %s |\n", "draft 16 x 21, whole program (336 writes + 1 fdatasync floor)",
      counter("median_ms"), counter("floor_ms"), counter("ratio")
  }
  /^BM_EngineDraftToFile16x21/ {
    printf "| %-58s | %s ms, floor %s ms, ratio %s |\n", "draft 16 x 21 through the engine to the draft file, no screen",
      counter("median_ms"), counter("floor_ms"), counter("ratio")
  }
  /^BM_EngineDraft16x21/ {
    printf "| %-58s | %s us, goal %s us, ratio %s |\n", "draft 16 x 21 in memory through the engine alone",
      counter("median_us"), counter("goal_us"), counter("ratio")
  }'
gbench grx_bench_reports
gbench grx_bench_editor
gbench grx_bench_import
# Mock drafts of 16 x 21: drafts per second on each number of jobs beside
# its goal (10,000 on one job; 0.8 x J times the one-job figure of the same
# run on J), and the peak memory of runs of 2,000 and 20,000 drafts.
"$bin/grx_bench_simulate" --benchmark_color=false 2>/dev/null | awk '
  function counter(name,   i, kv) {
    for (i = 7; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return "?"
  }
  /^BM_Simulate16x21/ {
    printf "| %-58s | %s drafts/s, goal %s/s, ratio %s |\n", "grx simulate 16 x 21 on " counter("jobs") " jobs",
      counter("drafts_per_s"), counter("goal_per_s"), counter("ratio")
  }
  /^BM_SimulateMemory/ {
    printf "| %-58s | %s KiB / %s KiB |\n", "grx simulate peak memory, 2,000 / 20,000 drafts",
      counter("peak_KiB_2000"), counter("peak_KiB_20000")
  }'
