#!/usr/bin/env bash
# Kills the real GRXEDIT with SIGKILL at random moments while a seeded random
# script changes players (I/A toggles, new real teams) and converts
# positions, then checks MASTER.GRX against the file as it was before that
# run: the same length, every record still 80 characters and CR LF, and a
# record that changed did so only in columns 1-4, 5, 10 and 32-33, with a
# well-formed value there.  Each run starts on what the last one left.
# KILLS (default 40) sets the number of kills, SEED the random script.
# Usage: editor_crash_test.sh path/to/grxedit path/to/data
set -uo pipefail
editor=$(realpath "$1")
data=$(realpath "$2")
kills=${KILLS:-40}
seed=${SEED:-$$}
RANDOM=$seed
sock=grx-e2e-editcrash-$$
session=e
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
on_fail() { echo "seed $seed, run $run (replay: SEED=$seed KILLS=$kills)"; }
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$work/"
teams=$(( $(grep -c . "$work/FOOTBALL.TEM") ))

# Waits up to `tenths` tenths of a second (default 20) for `text`; false
# when it never came (the program may have been killed meanwhile).
quiet_wait() {
  for _ in $(seq 1 $(( ${2:-20} * 5 ))); do
    pane | grep -qF -- "$1" && return 0
    alive || return 1
    sleep 0.02
  done
  return 1
}
alive() { kill -0 "$pid" 2>/dev/null; }

# One change of a quarterback: pick him in the list, toggle, maybe give
# him a new real team, and leave (the record is written on leaving).
change_player() {
  keys Space
  quiet_wait "Move the pointer to the player" || return 1
  for ((d = RANDOM % 9; d > 0; d--)); do keys Down; done
  keys Space
  quiet_wait "ESCape" || return 1
  for ((n = RANDOM % 4; n > 0; n--)); do
    if ((RANDOM % 2)); then keys i; else keys a; fi
  done
  if ((RANDOM % 3 == 0)); then
    keys r
    quiet_wait "Select the new real team" || return 1
    for ((d = RANDOM % 12; d > 0; d--)); do keys Down; done
    ((RANDOM % 2)) && keys Right
    keys Space
  else
    keys Escape
  fi
  quiet_wait "Move the pointer to the player" || return 1
  keys Escape
  quiet_wait "Select POSITION by moving the arrow" || return 1
}

# Moves every player of one position to another; quarterbacks stay, so the
# quarterback list always has players to change.
convert_positions() {
  keys F4
  quiet_wait "Select Position to be eliminated" || return 1
  keys Down
  for ((d = RANDOM % 6; d > 0; d--)); do keys Down; done
  keys Space
  quiet_wait "Select Position to convert these players to" || return 1
  for ((d = 1 + RANDOM % 6; d > 0; d--)); do keys Down; done
  keys Space
  for _ in $(seq 1 100); do
    if pane | grep -qF "Transfer Successful"; then keys Space; break; fi
    pane | grep -qF "Select POSITION by moving the arrow" && break
    alive || return 1
    sleep 0.02
  done
  quiet_wait "Select POSITION by moving the arrow" || return 1
}

# The records of `new` against `old`: prints the number of records that
# are neither the old one nor a well-formed new one.
lost_records() { # lost_records <old> <new>
  cmp -l "$1" "$2" 2>/dev/null | awk '{ print int(($1 - 1) / 82) + 1, ($1 - 1) % 82 + 1 }' |
    awk -v teams="$teams" -v file="$2" '
      BEGIN { allowed[1] = allowed[2] = allowed[3] = allowed[4] = allowed[5] = allowed[10] = allowed[32] = allowed[33] = 1
              RS = "\n"; while ((getline line < file) > 0) rec[++n] = line }
      { if (!($2 in allowed)) bad[$1] = 1; changed[$1] = 1 }
      END {
        for (r in changed) {
          s = rec[r]
          if (length(s) != 81 || substr(s, 81, 1) != "\r") bad[r] = 1
          if (substr(s, 1, 4) !~ /^ *-?[0-9]+$/) bad[r] = 1
          if (substr(s, 5, 1) !~ /^[1-7]$/) bad[r] = 1
          if (substr(s, 10, 1) !~ /^[0-9]$/) bad[r] = 1
          t = substr(s, 32, 2)
          if (t !~ /^ ?[0-9]+$/ || t + 0 < 1 || t + 0 > teams) bad[r] = 1
        }
        lost = 0; for (r in bad) lost++; print lost
      }'
}

total_lost=0
total_changed=0
size=$(stat -c %s "$work/MASTER.GRX")
for ((run = 1; run <= kills; run++)); do
  cp "$work/MASTER.GRX" "$work/before"
  rm -f "$work/pid"
  start_session "cd '$work' && sh -c 'echo \$\$ > pid; exec \"\$0\"' '$editor'; sleep 60"
  for _ in $(seq 1 500); do [ -s "$work/pid" ] && break; sleep 0.01; done
  pid=$(cat "$work/pid" 2>/dev/null) || fail "the editor was not started"
  # After a conversion the editor asks which positions to list by.
  for _ in $(seq 1 250); do
    if pane | grep -qF "(O)riginal or (M)odified positions"; then
      if ((RANDOM % 2)); then keys o; else keys m; fi
      break
    fi
    pane | grep -qF "Select POSITION by moving the arrow" && break
    sleep 0.02
  done
  quiet_wait "Select POSITION by moving the arrow" 50 || fail "the editor did not start on the file the last kill left"
  # The kill lands anywhere in the next 0.05 to 1.25 seconds of changes.
  delay=$(printf '%d.%03d' $((RANDOM % 5 == 0)) $((50 + RANDOM % 200 * 5 % 950)))
  (sleep "$delay"; kill -9 "$pid" 2>/dev/null) &
  killer=$!
  while alive; do
    if ((RANDOM % 5 == 0)); then convert_positions; else change_player; fi
  done
  wait "$killer"
  [ "$(stat -c %s "$work/MASTER.GRX")" = "$size" ] || fail "MASTER.GRX changed length: $(stat -c %s "$work/MASTER.GRX"), not $size"
  lost=$(lost_records "$work/before" "$work/MASTER.GRX")
  changed=$(cmp -l "$work/before" "$work/MASTER.GRX" 2>/dev/null | awk '{ print int(($1 - 1) / 82) }' | sort -u | wc -l)
  total_lost=$((total_lost + lost))
  total_changed=$((total_changed + changed))
  [ "$lost" -eq 0 ] || fail "$lost records are neither the old nor a well-formed new one after kill $run"
done
# Every record of the whole file is still well-formed at the end.
cp "$data/MASTER.GRX" "$work/original"
[ "$(lost_records "$work/original" "$work/MASTER.GRX")" -eq 0 ] || fail "the file drifted from the original outside the editor's columns"
echo "PASS: $kills kills of grxedit (seed $seed), $total_changed records rewritten with a change, $total_lost records lost"
