#!/usr/bin/env bash
# A keeper league drafted by two people at the real GRXDRAFT in tmux: twelve
# owners in third-round reversal, three traded picks (one traded twice) and
# two keepers per owner, made into LEAGUE1.PLN by grx plan.  Owners 1 and 2
# are people; the others are the computer's.
#  - The setup shows the plan's line and asks no order and no owners.
#  - Every kept pick makes itself with "Owner N keeps NAME - round R".
#  - At owner 1's turn right after the kept picks of owners 2 and 1 (picks
#    107 and 108, round 9), F12 offers owner 2's pick 86 (his last pick
#    made by a person) with the 22 after it, never a kept pick; taken back,
#    the people pick again and the kept picks make themselves again.
#  - In round 2, where owner 9 keeps two players (picks 16 and 20), owner 2
#    quits at his turn (pick 23); continued, the draft goes on by the plan.
# At the end every pick line's owner is the plan's holder of that pick,
# every kept pick holds its keeper, no player is drafted twice, and the
# people's rosters hold exactly the requirements.
#
# Usage: planned_draft_test.sh BIN_DIR SAMPLE_DATA
set -euo pipefail

bin=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
sock=grx-planned-$$
session=planned
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
league=$work/league
file=$league/LEAGUE1.90F
plan=$league/LEAGUE1.PLN
mkdir -p "$league"
cp "$data/MASTER.GRX" "$data/FOOTBALL.TEM" "$data/KVTDRAFT.HLP" "$league/"
cd "$league"

# The first twelve active quarterbacks, running backs and receivers.
active() { tr -d '\r' <MASTER.GRX | awk -v p="$1" 'substr($0, 5, 1) == p && substr($0, 10, 1) != "1" { print NR }' | head -12; }
mapfile -t qb < <(active 1)
mapfile -t rb < <(active 2)
mapfile -t wr < <(active 3)
{
  echo "Owner,Player,Round"
  for o in $(seq 1 12); do
    if [ "$o" = 9 ]; then
      echo "9,${rb[8]},2"
      echo "9,${wr[8]},2"
    else
      echo "$o,${qb[$((o - 1))]},14"
      echo "$o,${rb[$((o - 1))]},9"
    fi
  done
} >keepers.csv
printf 'Round,From,To\n2,5,9\n10,3,7\n5,12,4\n5,12,6\n' >trades.csv
"$bin/grx" plan LEAGUE1 --owners 12 --order R --rounds 16 --keepers keepers.csv --trades trades.csv >/dev/null ||
  fail "grx plan refused the league"

requirement=(2 4 4 2 1 1 2)
positions=(QB RB WR TE PK DT ST)
pick_count() { if [ -f "$file" ]; then echo $(($(wc -l <"$file") - 1)); else echo 0; fi; }
# Field `field` of the plan's row of pick `n` (Owner 4, Keeper 6).
planned() { tr -d '\r' <"$plan" | awk -F, -v n="$2" -v f="$1" 'NR == n + 1 { print $f }'; }
name_of() { tr -d '\r' <MASTER.GRX | sed -n "${1}p" | cut -c11-30 | sed 's/ *$//'; }
position_of() { tr -d '\r' <MASTER.GRX | sed -n "${1}p" | cut -c5; }

launch() {
  start_session "cd '$league' && GRX_SEED=7 '$bin/grxdraft'; sleep 60"
}

# Waits for the pick lines to grow past `before`.  The waits are long: the
# test may share the machine with many others.
wait_picks() {
  for _ in $(seq 1 1500); do
    [ "$(pick_count)" -gt "$1" ] && return 0
    sleep 0.02
  done
  fail "no pick was written after pick $1"
}

# A person's pick: the first player of the first position he still needs,
# his keepers to come counted as held.
person_pick() {
  local owner=$1 n held index
  n=$(pick_count)
  held=$(tail -n +2 "$file" | tr -d '\r' | awk -v o="$owner" '$NF == o' | cut -c26-27)
  for k in $(tr -d '\r' <"$plan" | awk -F, -v o="$owner" -v n="$n" 'NR > 1 && $4 == o && $6 != "" && $2 > n { print $6 }'); do
    held+=$'\n'${positions[$(($(position_of "$k") - 1))]}
  done
  for index in 0 1 2 3 4 5 6; do
    [ "$(grep -cx "${positions[$index]}" <<<"$held" || true)" -lt "${requirement[$index]}" ] && break
  done
  for _ in $(seq 1 "$index"); do keys Down; done
  keys Space Space y
}

kept_said=0
# Plays the turns until pick `upTo` is the next one (0: to the end).
play() {
  local n screen owner keeper
  for _ in $(seq 1 400); do
    n=$(pick_count)
    [ "$1" != 0 ] && [ "$n" -ge $(($1 - 1)) ] && return 0
    for _ in $(seq 1 1500); do
      screen=$(pane)
      case "$screen" in
        *"The draft is complete"*) return 0 ;;
        *" keeps "*"Hit a key to acknowledge"*)
          # The pane may still show the pick before; the kept pick's words
          # are waited for.
          owner=$(planned 4 $((n + 1)))
          keeper=$(planned 6 $((n + 1)))
          if [ -n "$keeper" ] && grep -qF "Owner $owner keeps $(name_of "$keeper") - round $((n / 12 + 1))" <<<"$screen"; then
            kept_said=$((kept_said + 1))
            keys x
            break
          fi ;;
        *"Hit a key to acknowledge"*) keys x; break ;;
        *"Select next pick by POSITION"*) person_pick "$(planned 4 $((n + 1)))"; break ;;
      esac
      sleep 0.02
    done
    wait_picks "$n"
    sleep 0.05
  done
  fail "the draft did not end"
}

launch
wait_for "CONTEST MODE" 200
keys n
wait_for "Enter a filename for this draft" 200
text LEAGUE1; keys Enter
wait_for "Draft plan LEAGUE1.PLN:" 200
wait_for "12 owners, third-round reversal, 3 traded picks, 24 keepers" 200
pane | grep -qF "(S/F/D)" && fail "the order was asked though the plan gives it"
wait_for "How many owners are human (0-12)" 200
text 2; keys Enter
wait_for "Enter drafting position for human  1" 200
text 1; keys Enter
wait_for "Enter any 14 characters" 200
text Alice; keys Enter
wait_for "Enter drafting position for human  2" 200
text 2; keys Enter
wait_for "Enter any 14 characters" 200
text Bob; keys Enter
wait_for "drafter's aid" 200
keys n
wait_for "Is all this information correct" 200
keys y
wait_for "Position Requirements" 200
text 02040402010102; keys Enter
wait_for "Is all this information correct" 200
keys y

# Owner 2's turn at pick 23, in round 2 after owner 9's kept picks 16 and
# 20, where owner 2 quits.
play 23
wait_for "Select next pick by POSITION" 200
for k in 16 20; do
  [ "$(tail -n +2 "$file" | tr -d '\r' | sed -n "${k}p" | cut -c1-4 | tr -d ' ')" = "$(planned 6 "$k")" ] ||
    fail "pick $k did not keep its player"
done
keys Escape
wait_for "Are you sure you want to quit now? (N/Y)" 200
keys y
wait_for "Do you want to print out the picks up to this point? (Y/N)" 200
keys n
for _ in $(seq 1 1500); do pane | grep -qF "DRAFT fantasy teams" && break; sleep 0.02; done
[ "$(pick_count)" -eq 22 ] || fail "the quit left $(pick_count) picks, not 22"

launch
wait_for "CONTEST MODE" 200
keys n
wait_for "Enter a filename for this draft" 200
text LEAGUE1; keys Enter
wait_for "Do you want to continue this draft (Y/N)" 200
keys y
wait_for "drafter's aid" 200
keys n

# Up to owner 1's turn at pick 109, right after the kept picks 107 and 108.
play 109
wait_for "Select next pick by POSITION" 200
line_of() { tail -n +2 "$file" | tr -d '\r' | sed -n "${1}p"; }
for k in 107 108; do
  [ "$(line_of "$k" | cut -c1-4 | tr -d ' ')" = "$(planned 6 "$k")" ] || fail "pick $k did not keep its player"
done
[ "$(planned 6 108)" = "${rb[0]}" ] || fail "pick 108 is not owner 1's kept running back"
keys F12
wait_for "Take back the pick of $(name_of "$(line_of 86 | cut -c1-4 | tr -d ' ')") and the 22 picks after it (Y/N)" 200
before=$(tail -n +2 "$file" | tr -d '\r' | head -n 85)
keys y
for _ in $(seq 1 1500); do [ "$(pick_count)" -eq 85 ] && break; sleep 0.02; done
[ "$(pick_count)" -eq 85 ] || fail "the take-back left $(pick_count) picks, not 85"
[ "$(tail -n +2 "$file" | tr -d '\r')" = "$before" ] || fail "the take-back changed a pick before pick 86"

play 0
wait_for "The draft is complete" 200
lines=$(tail -n +2 "$file" | tr -d '\r')
[ "$(wc -l <<<"$lines")" -eq 192 ] || fail "the draft ended with $(wc -l <<<"$lines") picks, not 192"
head -n 1 "$file" | tr -d '\r' | grep -q ' PLAN$' || fail "the header does not mark the plan"
[ -z "$(cut -c1-5 <<<"$lines" | sort | uniq -d)" ] || fail "a player was drafted twice"
paste -d '|' <(cut -c1-4 <<<"$lines" | tr -d ' ') <(awk '{ print $NF }' <<<"$lines") \
  <(tr -d '\r' <"$plan" | tail -n +2 | awk -F, '{ print $4 "|" $6 }') |
  awk -F'|' '$2 != $3 { print "pick " NR " went to owner " $2 ", planned for " $3; exit 1 }
             $4 != "" && $1 != $4 { print "pick " NR " drafted " $1 ", not the keeper " $4; exit 1 }' ||
  fail "the draft file does not agree with the plan"
for o in 1 2; do
  roster=$(awk -v o="$o" '$NF == o' <<<"$lines" | cut -c26-27 | sort | tr '\n' ' ')
  [ "$roster" = "DT PK QB QB RB RB RB RB ST ST TE TE WR WR WR WR " ] || fail "owner $o holds $roster"
done
[ "$kept_said" -ge 20 ] || fail "only $kept_said kept picks were said"
echo "PASS: a planned draft of two people with a take-back beside a kept pick and a quit in a keeper's round"
