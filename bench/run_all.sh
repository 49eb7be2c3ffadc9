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
gbench grx_bench_draft
gbench grx_bench_reports
gbench grx_bench_editor
gbench grx_bench_import
