#!/bin/sh
# Runs every benchmark of the draft kit and prints one table, each figure
# beside its floor measured in the same run and the ratio of the two:
# start-up of each program to its first screen with a 640-record master
# file (floor: a process that loads the C++ runtime and ncurses and shows
# one line), bytes sent to the terminal (floor: the fewest any encoding the
# terminal offers needs), a lone Esc (floor: ncurses with the same timeout),
# reading the master file (floor: one read(2) of it), whole drafts (floor:
# one write(2) per pick line and one fdatasync), and the rest of the
# program figures without a floor of their own.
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

row() { printf '| %-64s | %-22s | %-22s | %s |\n' "$1" "$2" "$3" "$4"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# Google Benchmark results as lines "program:name wall_us cpu_us counter=value ...".
gbench() {
  "$bin/$1" --benchmark_format=json 2>/dev/null | awk -v prog="$1" '
    function flush() {
      if (name == "") return
      scale = unit == "ns" ? 0.001 : unit == "ms" ? 1000 : unit == "s" ? 1000000 : 1
      print prog ":" name " " real * scale " " cpu * scale extra
      name = ""; extra = ""
    }
    /"benchmarks"/ { inside = 1; next }
    !inside { next }
    {
      line = $0; gsub(/^[ \t]+|,$/, "", line)
      if (line !~ /^"/) next
      key = substr(line, 2); sub(/".*/, "", key)
      value = line; sub(/^"[^"]*": */, "", value); gsub(/"/, "", value)
      if (key == "name") { flush(); name = value; sub(/\/(iterations|process_time|real_time|min_time).*$/, "", name) }
      else if (key == "real_time") real = value
      else if (key == "cpu_time") cpu = value
      else if (key == "time_unit") unit = value
      else if (value ~ /^-?[0-9.]+([eE][-+]?[0-9]+)?$/ && key !~ /^(family_index|per_family_instance_index|repetitions|repetition_index|threads|iterations)$/) extra = extra " " key "=" value
    }
    END { flush() }'
}
results=$(mktemp)
trap 'rm -rf "$league" "$results"' EXIT
for b in grx_bench_floors grx_bench_terminal grx_bench_master grx_bench_draft grx_bench_reports grx_bench_editor \
    grx_bench_import grx_bench_simulate; do
  [ -x "$bin/$b" ] && gbench "$b" >> "$results"
done
# Field 2 (wall) or 3 (CPU) of benchmark "program:name", or the counter named.
get() {
  awk -v n="$1" -v f="$2" '$1 == n {
    if (f ~ /^[0-9]+$/) { print $f; exit }
    for (i = 4; i <= NF; i++) { split($i, kv, "="); if (kv[1] == f) { print kv[2]; exit } }
  }' "$results"
}
us() { printf '%.1f us' "$1"; }
ms() { awk -v v="$1" 'BEGIN { printf "%.2f ms", v / 1000 }'; }

echo "| measure | result | floor | ratio |"
echo "|---|---|---|---|"

# Start-up: median through a pseudo-terminal, beside the floor program.
median_ms() { echo "$1" | sed 's/.*median \([0-9.]*\) ms.*/\1/'; }
floor_out=$("$bin/grx_bench_startup" "$bin/grx_bench_startup_floor" "$league" "floor ready" 20)
floor=$(median_ms "$floor_out")
startup() { # program marker what
  out=$("$bin/grx_bench_startup" "$bin/$1" "$league" "$2" 20)
  t=$(median_ms "$out")
  mem=$(echo "$out" | sed 's/.*memory \([0-9]*\) KiB/\1/')
  row "$1: $3 (median), peak memory" "$t ms, $mem KiB" "$floor ms" "$(ratio "$t" "$floor")"
}
startup grxmnu "to select" "first screen"
startup grxdraft "(Y/N)" "first question"
startup grxedit "Convert Positions" "first screen (reads 640 records)"
startup grxrpt "8 characters or less" "first question"

# Terminal bytes against the fewest any encoding needs.
for scenario in "Measure/one_changed_cell:one changed cell" "Measure/menu_pointer_move:menu pointer move" \
    "Measure/message_line:message line in reverse video" \
    "Measure/full_screen:full screen of varied text" "FirstFrame:first frame"; do
  key=grx_bench_terminal:${scenario%%:*}
  b=$(get "$key" bytes)
  f=$(get "$key" fewest)
  t=$(get "$key" 3)
  row "terminal: ${scenario#*:} (one render $(printf '%.1f' "$t") us CPU)" "$(printf '%g' "$b") bytes" \
    "$(printf '%g' "$f") bytes" "$(ratio "$b" "$f")"
done

# A lone Esc through a pseudo-terminal, beside ncurses.
esc=$("$bin/grx_bench_esc" 20)
e=$(echo "$esc" | sed 's/.*median \([0-9.]*\) ms.*/\1/')
n=$(echo "$esc" | sed 's/.*ncurses \([0-9.]*\) ms.*/\1/')
row "lone Esc taken (timeout 25 ms)" "$e ms" "$n ms (ncurses)" "$(ratio "$e" "$n") ($(awk -v a="$e" -v b="$n" 'BEGIN { printf "%+.2f ms", a - b }'))"

# Reading the master file against one read(2) of it.
read_floor=$(get grx_bench_floors:BM_ReadFloor640 2)
readrow() { # benchmark what
  t=$(get "$1" 2)
  row "$2" "$(us "$t")" "$(us "$read_floor") (read(2))" "$(ratio "$t" "$read_floor")"
}
readrow grx_bench_master:BM_ReadMasterFile640 "read the 640-record master file (records parsed)"
readrow grx_bench_master:BM_ParseMasterFile640 "  of which parsing the bytes read"
readrow grx_bench_master:BM_ReadRecords640 "  parsing them one record at a time, no list kept"
readrow grx_bench_draft:BM_LoadPlayers640 "draft program: load 640 players"
readrow grx_bench_reports:BM_ReadMasterFile640 "report program: read the master file"

# Whole drafts against 336 write(2) calls of a pick line and one fdatasync,
# each floor run right after a draft run so that both meet the same disk;
# the engine's draft in memory against its goal.
against() { # benchmark what
  row "$2" "$(get "$1" median_ms | xargs printf '%.2f ms')" "$(get "$1" floor_ms | xargs printf '%.2f ms') (write(2), fdatasync)" \
    "$(get "$1" ratio | xargs printf '%.2f')"
}
against grx_bench_draft:BM_WholeDraft16x21 "all-computer draft 16 x 21 (336 picks), whole program"
against grx_bench_draft:BM_DraftRounds16x21 "  its rounds through the round loop and screens"
against grx_bench_draft:BM_EngineDraftToFile16x21 "  through the engine to the draft file, no screen"
e=grx_bench_draft:BM_EngineDraft16x21
row "  in memory through the engine alone" "$(get $e median_us | xargs printf '%.1f us')" \
  "$(get $e goal_us | xargs printf '%g us') (goal)" "$(get $e ratio | xargs printf '%.2f')"

# grx import of 640 rows against writing and syncing the two files it makes.
i=grx_bench_import:BM_ImportOverFloor
if [ -n "$(get $i ratio)" ]; then
  row "grx import of 640 rows, both files synced and renamed into place" "$(ms "$(get grx_bench_import:BM_Import640Rows 2)")" \
    "$(ms "$(get grx_bench_import:BM_FloorWriteAndSyncBothFiles 2)") (write, fsync)" "$(get $i ratio | xargs printf '%.2f')"
fi

# The rest, without a floor of their own.
plain() { # benchmark what field unit
  t=$(get "$1" "${3:-2}")
  [ -n "$t" ] && row "$2" "$("${4:-ms}" "$t")" "-" "-"
  return 0
}
plain grx_bench_draft:BM_ComputerPick "one computer pick" 3 us
plain grx_bench_draft:BM_WholeDraft16x21 "all-computer draft 16 x 21, CPU" 3
plain grx_bench_import:BM_Refuse2000Rows "grx import of 2,000 rows, refused at the 641st player" 2
plain grx_bench_draft:BM_WholeDraft5x60 "all-computer draft 5 x 60 (300 picks), wall"
plain grx_bench_reports:BM_FiveReportsLaidOut "five ranking reports of 640 players, laid out" 3
plain grx_bench_reports:BM_FiveReportsToFile "five ranking reports written to files (synced), wall"
plain grx_bench_editor:BM_StartAndLeave "editor start-up and leave (headless)" 3
plain grx_bench_editor:BM_OnePlayerVisit "editor: one player visit (one synced rewrite), wall"
plain grx_bench_editor:BM_ConvertEightyQuarterbacks "editor: convert 80 quarterbacks (80 synced rewrites), wall"

# Mock drafts of 16 x 21: drafts per second on each number of jobs beside
# its goal (10,000 on one job; 0.8 x J times the one-job figure of the same
# run on J), and the peak memory of runs of 2,000 and 20,000 drafts.
for key in $(awk '$1 ~ /^grx_bench_simulate:BM_Simulate16x21/ { print $1 }' "$results"); do
  row "grx simulate 16 x 21 on $(get "$key" jobs | xargs printf '%.0f') jobs" "$(get "$key" drafts_per_s | xargs printf '%.0f drafts/s')" \
    "$(get "$key" goal_per_s | xargs printf '%.0f drafts/s') (goal)" "$(get "$key" ratio | xargs printf '%.2f')"
done
m=grx_bench_simulate:BM_SimulateMemory
[ -n "$(get $m peak_KiB_2000)" ] &&
  row "grx simulate peak memory, 2,000 / 20,000 drafts" "$(get $m peak_KiB_2000 | xargs printf '%.0f') / $(get $m peak_KiB_20000 | xargs printf '%.0f KiB')" "-" "-"

# The draft board: a pick's way to 200 open pages, the board idle with
# them, and its first load in headless chromium (when selenium is there).
if [ -x "$bin/grx_bench_board" ]; then
  "$bin/grx_bench_board" "$bin/grx" "$top/data" | sed 1d
  if /usr/bin/python3 -c "import selenium" 2>/dev/null && [ -x /usr/bin/chromedriver ]; then
    /usr/bin/python3 "$top/bench/board_first_load.py" "$bin/grx" "$top/data" | sed 1d
  fi
fi
exit 0
