#!/usr/bin/env bash
# Kills the real GRXDRAFT with SIGKILL in the middle of an all-computer
# draft, then continues the draft: every pick must be kept, the round begun
# go on at its next turn, and the draft run to its end.
# A second kill at the completion message must leave the complete draft.
#
# Needs tmux; GRXDRAFT names the program, SAMPLE_DATA the sample league.
set -euo pipefail

: "${GRXDRAFT:?the grxdraft program}"
: "${SAMPLE_DATA:?the folder of the sample league}"
# Its own tmux server, so that no session of the user's is touched.
sock=grx-draftcrash-$$
session=crash
source "$(dirname "$0")/../../tests/tmux_lib.sh"
source "$(dirname "$0")/new_draft.sh"
own_work_folder
cp "$SAMPLE_DATA/MASTER.GRX" "$SAMPLE_DATA/FOOTBALL.TEM" "$SAMPLE_DATA/KVTDRAFT.HLP" "$work/"

start() { start_session "cd '$work' && exec '$GRXDRAFT'"; }

pick_lines() { tail -n +2 "$work/CRASH.90F" | tr -d '\r'; }
# Names the owner of the next pick and waits for his pick line, so that the
# next question seen is the next turn's and not this one's.
owner() {
  local before
  wait_for "Enter the number of the owner picking"
  before=$(pick_lines | wc -l)
  text "$1"
  keys Enter
  for _ in $(seq 1 250); do
    [ "$(pick_lines | wc -l)" -gt "$before" ] && return 0
    sleep 0.02
  done
  fail "owner $1 made no pick"
}

# A new designated-order draft of three computer owners, QB 1, RB 1, WR 1:
# every turn waits for its owner number, so the kill lands between picks.
start
new_computer_draft CRASH d 3 01010100000000
for o in 1 2 3 3 2; do owner "$o"; done
wait_for "Enter the number of the owner picking"
pid=$(pane_pid)
kill -9 "$pid"
sleep 0.2

[ "$(pick_lines | wc -l)" -eq 5 ] || fail "expected 5 pick lines after the kill, found $(pick_lines | wc -l)"
before=$(pick_lines)

# Continue: one complete round and two picks of round 2, all kept; round 2
# has one turn left.
start
wait_for "CONTEST MODE"
keys n
wait_for "Enter a filename for this draft"
text CRASH; keys Enter
wait_for "A 3 owner draft with this name exists with 1 rounds and 2 picks completed."
keys y
wait_for "drafter's aid"
keys n
for o in 1 1 2 3; do owner "$o"; done
wait_for "Round 3 - The draft is complete - hit a key to continue"
[ "$(pick_lines | wc -l)" -eq 9 ] || fail "expected 9 pick lines at the end, found $(pick_lines | wc -l)"
[ "$(pick_lines | head -5)" = "$before" ] || fail "the picks made before the kill changed"
[ -e "$work/temprary.90F" ] && fail "the temporary file was left behind"
complete=$(cat "$work/CRASH.90F")

# Killed at the completion message: the draft is complete on disk, and the
# next run says so at once.
pid=$(pane_pid)
kill -9 "$pid"
sleep 0.2
[ "$(cat "$work/CRASH.90F")" = "$complete" ] || fail "the completed draft changed"
start
wait_for "CONTEST MODE"
keys n
wait_for "Enter a filename for this draft"
text CRASH; keys Enter
wait_for "A 3 owner draft with this name exists with 3 rounds completed."
keys y
wait_for "drafter's aid"
keys n
wait_for "Round 3 - The draft is complete - hit a key to continue"
echo "crash and continue: 1 passed, 0 failed"
