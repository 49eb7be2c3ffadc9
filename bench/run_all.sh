#!/bin/sh
# Runs every benchmark of the draft kit and prints one table: each figure
# beside its floor, measured by the bench in the same run with the two taken
# in turns, the fastest and the median of both, and one ratio, the
# program's median over the floor's (lower is better).  "whole process"
# rows start the real program; "in process" rows call its library entry.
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

row() { printf '| %-58s | %-13s | %-19s | %-19s | %s |\n' "$1" "$2" "$3" "$4" "$5"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# Microseconds as us or ms.
t() { awk -v v="$1" 'BEGIN { if (v >= 1000) printf "%.2f ms", v / 1000; else printf "%.1f us", v }'; }
pair() { echo "$(t "$1") / $(t "$2")"; }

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
for b in grx_bench_terminal grx_bench_master grx_bench_draft grx_bench_reports grx_bench_editor \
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

echo "| measure | scope | program: min / median | floor: min / median | ratio |"
echo "|---|---|---|---|---|"

# A Google Benchmark row measured against its floor (bench/paired.h).
paired() { # benchmark what floor-name [scope]
  k=$1
  [ -n "$(get "$k" ratio)" ] || return 0
  row "$2" "${4:-in process}" "$(pair "$(get "$k" program_min_us)" "$(get "$k" program_median_us)")" \
    "$(pair "$(get "$k" floor_min_us)" "$(get "$k" floor_median_us)") $3" "$(get "$k" ratio | xargs printf '%.2f')"
}

# Start-up through a pseudo-terminal, beside a process that sends the same
# first screen.
startup() { # program marker what
  out=$("$bin/grx_bench_startup" "$bin/$1" "$bin/grx_bench_startup_floor" "$league" "$2" 20)
  pmin=$(echo "$out" | sed 's/.*first screen min \([0-9.]*\) median \([0-9.]*\) ms; floor min \([0-9.]*\) median \([0-9.]*\) ms; ratio \([0-9.]*\).*memory \([0-9]*\) KiB/\1 \2 \3 \4 \5 \6/')
  set -- "$1" "$2" "$3" $pmin
  row "$1: $3, peak memory $9 KiB" "whole process" "$4 / $5 ms" "$6 / $7 ms (same screen)" "$8"
}
startup grxmnu "to select" "first screen"
startup grxdraft "(Y/N)" "first question"
startup grxedit "Convert Positions" "first screen (reads 640 records)"
startup grxrpt "8 characters or less" "first question"

# A lone Esc through a pseudo-terminal, beside ncurses with the same timeout.
esc=$("$bin/grx_bench_esc" 20)
set -- $(echo "$esc" | sed 's/.*: min \([0-9.]*\) median \([0-9.]*\) ms; ncurses min \([0-9.]*\) median \([0-9.]*\) ms; ratio \([0-9.]*\)/\1 \2 \3 \4 \5/')
row "lone Esc taken (timeout 25 ms)" "whole process" "$1 / $2 ms" "$3 / $4 ms (ncurses)" "$5"

# Terminal bytes against the fewest any encoding on an xterm needs.
for scenario in "Measure/one_changed_cell:one changed cell" "Measure/menu_pointer_move:menu pointer, two rows" \
    "Measure/pointer_one_row_down:pointer one row down" "Measure/pointer_one_row_up:pointer one row up" \
    "Measure/message_line:message line in reverse video" "Measure/full_screen:full screen of varied text" \
    "VariedFirstFrame:first frame, varied text" "MenuFirstFrame:first frame, GRXMNU" \
    "EditorFirstFrame:first frame, GRXEDIT" "DraftTurnFirstFrame:first frame, GRXDRAFT's turn"; do
  key=grx_bench_terminal:${scenario%%:*}
  b=$(get "$key" bytes)
  [ -n "$b" ] || continue
  f=$(get "$key" fewest)
  row "terminal bytes: ${scenario#*:}" "in process" "$(printf '%g' "$b") bytes" "$(printf '%g' "$f") bytes (fewest)" \
    "$(ratio "$b" "$f")"
done

# Reading the master file against one read(2) of it.
R="(read(2))"
paired grx_bench_master:BM_ReadMasterFile640 "read the 640-record master file into records" "$R"
paired grx_bench_master:BM_ReadBytes640 "  its bytes alone" "$R"
paired grx_bench_master:BM_ParseMasterFile640 "  the records parsed from the bytes" "$R"
paired grx_bench_master:BM_ReadRecords640 "  parsed one at a time, no list kept" "$R"
paired grx_bench_draft:BM_LoadPlayers640 "GRXDRAFT: load 640 players" "$R"
paired grx_bench_reports:BM_ReadMasterFile640 "GRXRPT: read the master file" "$R"

# Drafts against what their durability needs, and the engine against the
# simplest draft loop.
D="(durability)"
paired grx_bench_draft:BM_WholeDraft16x21 "GRXDRAFT: all-computer draft 16 x 21, headless" "$D"
paired grx_bench_draft:BM_WholeDraft5x60 "GRXDRAFT: all-computer draft 5 x 60, headless" "$D"
# The same through a terminal, from the setup's last key to the message.
if pty=$("$bin/grx_bench_draft_pty" "$bin/grxdraft" "$top/data" 11); then
  set -- $(echo "$pty" | sed 's/program min \([0-9.]*\) median \([0-9.]*\); floor min \([0-9.]*\) median \([0-9.]*\); ratio \([0-9.]*\)/\1 \2 \3 \4 \5/')
  row "GRXDRAFT: the same through a terminal, last key to the end" "whole process" "$(pair "$1" "$2")" \
    "$(pair "$3" "$4") $D" "$(printf '%.2f' "$5")"
fi
paired grx_bench_draft:BM_DraftRounds16x21 "  its rounds through the round loop and screens" "(writes, sync)"
paired grx_bench_draft:BM_EngineDraftToFile16x21 "  through the engine to a new draft file" "(file floor)"
paired grx_bench_draft:BM_EngineDraft16x21 "engine: draft 16 x 21 in memory" "(floor loop)"
paired grx_bench_draft:BM_ComputerPicks "GRXDRAFT: 336 computer picks, lines written" "(floor loop)"

# The reports and the editor.
paired grx_bench_reports:BM_FiveReportsLaidOut "GRXRPT: five ranking reports laid out" "(copy)"
paired grx_bench_reports:BM_FiveReportsToFile "GRXRPT: five ranking reports to files" "(replace)"
paired grx_bench_editor:BM_StartAndLeave "GRXEDIT: start-up and leave, headless" "$R"
paired grx_bench_editor:BM_OnePlayerVisit "GRXEDIT: one player visit (one synced rewrite)" "(rewrite)"
paired grx_bench_editor:BM_ConvertEightyQuarterbacks "GRXEDIT: convert 80 quarterbacks" "(rewrites)"

# grx import against writing and replacing the two files it makes.
paired grx_bench_import:BM_Import640Rows "grx import of 640 rows" "(replace)"
paired grx_bench_import:BM_Refuse2000Rows "grx import of 2,000 rows, refused at the 641st" "$R"

# Mock drafts: on J jobs beside the floor loop on J threads, with the rate
# on J jobs over J times the one-job rate of the same run; then by ADP.
simrow() { # benchmark what
  key=$1
  drafts=$(get "$key" drafts)
  rate() { awk -v d="$drafts" -v u="$1" 'BEGIN { printf "%.0f", d / (u / 1e6) }'; }
  row "$2" "in process" "$(rate "$(get "$key" program_min_us)") / $(rate "$(get "$key" program_median_us)")" \
    "$(rate "$(get "$key" floor_min_us)") / $(rate "$(get "$key" floor_median_us)") (floor loop)" \
    "$(get "$key" ratio | xargs printf '%.2f')"
}
for key in $(awk '$1 ~ /^grx_bench_simulate:BM_Simulate16x21/ { print $1 }' "$results"); do
  jobs=$(get "$key" jobs | xargs printf '%.0f')
  scaling=$(get "$key" scaling)
  what="grx simulate 16 x 21, $jobs jobs, drafts/s"
  [ -n "$scaling" ] && what="$what (x$(printf '%.2f' "$scaling") of $jobs x one job)"
  simrow "$key" "$what"
done
[ -n "$(get grx_bench_simulate:BM_AdpSimulate16x21 ratio)" ] &&
  simrow grx_bench_simulate:BM_AdpSimulate16x21 "grx simulate 16 x 21 by ADP, 1 job, drafts/s"
m=grx_bench_simulate:BM_SimulateMemory
[ -n "$(get $m ratio)" ] &&
  row "grx simulate peak memory at 200,000 drafts" "whole process" "$(get $m peak_KiB_200000 | xargs printf '%.0f KiB')" \
    "$(get $m peak_KiB_2000 | xargs printf '%.0f KiB') (2,000 drafts)" "$(get $m ratio | xargs printf '%.2f')"
# The draft board: a pick's way to 200 open pages, the board idle with
# them, and its first load in headless chromium (when selenium is there).
if [ -x "$bin/grx_bench_board" ]; then
  "$bin/grx_bench_board" "$bin/grx" "$top/data" | sed 1d
  if /usr/bin/python3 -c "import selenium" 2>/dev/null && [ -x /usr/bin/chromedriver ]; then
    /usr/bin/python3 "$top/bench/board_first_load.py" "$bin/grx" "$top/data" | sed 1d
  fi
fi
exit 0
