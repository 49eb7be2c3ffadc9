#!/usr/bin/env bash
# A whole draft on the real terminal with the computer owners drafting by
# ADP: the sample league given an ADP (its file order), four owners with a
# person fourth, one quarterback and one running back each.  The setup asks
# the strategy after the drafter's aid, the draft file carries the answer,
# the computers take the best ADP their rosters need, and the person picks
# once from the best available list (F11) and once from a position list.
# Usage: adp_draft_test.sh path/to/bin path/to/data
set -u
bin=$1
data=$2
sock=grx-adp-test-$$
session=a
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
cp "$data/FOOTBALL.TEM" "$data/KVTDRAFT.HLP" "$work/"
# ADP k for player k in columns 57-62, without deviation (columns 63-67),
# so that the draft-day values are the ADP itself.
awk '{ line = $0; sub(/\r$/, "", line); printf "%s%6.1f%5.1f%s\r\n", substr(line, 1, 56), NR, 0, substr(line, 68) }' \
  "$data/MASTER.GRX" > "$work/MASTER.GRX"
# The players the computer may draft (active, of a tier from 1), by ADP.
draftable() { awk -v pos="$1" 'substr($0, 5, 1) == pos && substr($0, 10, 1) != "1" && substr($0, 36, 1) != "0" { print NR }' "$work/MASTER.GRX"; }
pick_players() { tail -n +2 "$work/ADP.90F" | cut -c1-5 | tr -d ' '; }

start_session "cd '$work' && exec '$bin/grxdraft'"
wait_for "CONTEST MODE"
keys n
wait_for "Enter a filename for this draft"
text ADP; keys Enter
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
wait_for "Computer owners draft by ADP (A) or by tiers (T)"
pane | sed -n 7p | grep -qF "Computer owners draft by ADP (A) or by tiers (T)" ||
  fail "the strategy question is not on the row after the aid's"
keys q
sleep 0.2
pane | grep -qF "Is all this information correct" && fail "a key other than A or T was taken"
keys a
wait_for "Is all this information correct"
keys y
wait_for "Position Requirements"
text 1; keys Enter
text 1; keys Escape
wait_for "Is all this information correct"
keys y

# Round 1: owners 1-3 take the best three quarterbacks by ADP.
for owner in 1 2 3; do
  wait_for "Owner $owner picked"
  keys x
done
head -1 "$work/ADP.90F" | grep -q " 1 1 0 0 0 0 0 A"$'\r'"$" || fail "the header does not say ADP: $(head -1 "$work/ADP.90F")"
expected=$(draftable 1 | head -3 | tr '\n' ' ')
[ "$(pick_players | tr '\n' ' ')" = "$expected" ] || fail "round 1 took $(pick_players | tr '\n' ' '), not $expected"

# The person's turn: F11 lists the best available by ADP; its first entry,
# the next quarterback, is picked.
wait_for "Select next pick by POSITION"
keys F11
wait_for "Best available by ADP"
keys Space
wait_for "Use Y or ENTER to confirm"
keys y
# Round 2: the computers take running backs, the only position left them.
for owner in 1 2 3; do
  wait_for "Owner $owner picked"
  keys x
done
# The person's second pick from the running backs' list.
wait_for "Select next pick by POSITION"
keys Down Space
wait_for "Running Backs"
keys Space
wait_for "Use Y or ENTER to confirm"
keys y
wait_for "The draft is complete"
qb4=$(draftable 1 | sed -n 4p)
rbs=$(draftable 2 | head -3 | tr '\n' ' ')
got=$(pick_players | tr '\n' ' ')
[ "$(echo "$got" | cut -d' ' -f4)" = "$qb4" ] || fail "the person's F11 pick was not the fourth quarterback $qb4: $got"
[ "$(echo "$got" | cut -d' ' -f5-7) " = "$rbs" ] || fail "round 2 took $(echo "$got" | cut -d' ' -f5-7), not $rbs"
[ "$(pick_players | wc -l)" -eq 8 ] || fail "the draft file holds $(pick_players | wc -l) picks, not 8"
echo PASS
