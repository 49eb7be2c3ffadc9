#!/usr/bin/env bash
# A league with a person at the keyboard, on the real terminal: a computer's
# pick waits for a key until A lets the picks go on by themselves at the
# pace of GRX_PACE; the person's turn names his team, and so does the same
# draft continued in a new run.
# Usage: draft_night_test.sh path/to/bin path/to/data
set -u
bin=$1
data=$2
sock=grx-night-test-$$
session=n
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVTDRAFT.HLP" "$work/"

picks() { tail -n +2 "$work/NIGHT.90F" 2>/dev/null | wc -l; }
start() { start_session "cd '$work' && GRX_PACE=1 exec '$bin/grxdraft'"; }

# Four owners in forward order, the person fourth as "Rivals Inc", one
# quarterback and one running back each.
start
wait_for "CONTEST MODE"
keys n
wait_for "Enter a filename for this draft"
text NIGHT; keys Enter
wait_for "(S/F/D)"
keys f
wait_for "How many owners"
text 4; keys Enter
wait_for "How many owners are human"
text 1; keys Enter
wait_for "Enter drafting position for human  1"
text 4; keys Enter
wait_for "Enter Name:"
text "Rivals Inc"; keys Enter
wait_for "drafter's aid"
keys n
wait_for "Is all this information correct"
keys y
wait_for "Position Requirements"
text 1; keys Enter
text 1; keys Escape
wait_for "Is all this information correct"
keys y

# Without A the first pick waits for its key.
wait_for "Owner 1 picked"
sleep 1.5
pane | grep -qF "Owner 1 picked" || fail "the first pick went on without a key"
[ "$(picks)" -eq 0 ] || fail "a pick was recorded before its key"
keys a
# Owners 2 and 3 pick by themselves, a second apart.
wait_for "Owner 2 picked" 30
wait_for "Owner 3 picked" 30
wait_for "Rivals Inc" 30
[ "$(picks)" -eq 3 ] || fail "owners 1-3 should have picked, the file holds $(picks) picks"
pane | sed -n 1p | grep -q "^ Rivals Inc" || fail "row 1 does not name the person's team"

# The same draft in a new run: the team's name is read back.
start
wait_for "CONTEST MODE"
keys n
wait_for "Enter a filename for this draft"
text NIGHT; keys Enter
wait_for "Do you want to continue this draft"
keys y
wait_for "drafter's aid"
keys n
pane | sed -n 1p | grep -q "^ Rivals Inc" || { wait_for "Rivals Inc"; pane | sed -n 1p | grep -q "^ Rivals Inc"; } ||
  fail "row 1 of the continued draft does not name the person's team"
echo PASS
