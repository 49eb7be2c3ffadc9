#!/usr/bin/env bash
# Kills the real GRXDRAFT with SIGKILL while it takes picks back (F12), then
# continues the draft to its end.  Owner 2 of three is a person; at his
# second turn F12 takes back his first pick and the two computer picks
# after it.  The kill falls at the question, inside the cut-back (its
# renames held back under strace, where strace may trace), or once the
# turn is back.  After each kill the draft file must be either the file
# before the take-back or the file after it, whole; continued, the draft
# keeps exactly those picks, runs to its end, and every owner holds one
# QB, RB and WR with no player drafted twice.
#
# Needs tmux; GRXDRAFT names the program, SAMPLE_DATA the sample league.
set -euo pipefail

: "${GRXDRAFT:?the grxdraft program}"
: "${SAMPLE_DATA:?the folder of the sample league}"
sock=grx-takebackcrash-$$
session=takeback
source "$(dirname "$0")/../../tests/tmux_lib.sh"
own_work_folder
file=$work/league/UNDO.90F

pick_count() { if [ -f "$file" ]; then echo $(($(wc -l <"$file") - 1)); else echo 0; fi; }

launch() { # launch <strace: 0 or 1>
  local wrap=
  if [ "$1" = 1 ]; then
    wrap="strace -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:delay_enter=300000"
  fi
  rm -f "$work/pid"
  start_session "cd '$work/league' && GRX_SEED=7 $wrap sh -c 'echo \$\$ > \"$work/pid\"; exec \"\$0\"' '$GRXDRAFT'; sleep 60"
  for _ in $(seq 1 500); do [ -s "$work/pid" ] && break; sleep 0.01; done
  pid=$(cat "$work/pid") || fail "grxdraft was not started"
}

# Waits for the pick lines to grow past `before`.
wait_picks() {
  for _ in $(seq 1 250); do
    [ "$(pick_count)" -gt "$1" ] && return 0
    sleep 0.02
  done
  fail "no pick was written after pick $1"
}

# The turns from here on: a computer's pick is acknowledged; the person
# takes the first player of the first of QB, RB, WR he does not hold yet.
# Stops at the turn of pick `upTo` (0: at the end of the draft).
play() { # play <upTo>
  local n screen
  for _ in $(seq 1 40); do
    n=$(pick_count)
    [ "$1" != 0 ] && [ "$n" -ge "$1" ] && return 0
    for _ in $(seq 1 250); do
      screen=$(pane)
      case "$screen" in
        *"The draft is complete"*) return 0 ;;
        *"Select next pick by POSITION"*)
          local held down=0
          held=$(tail -n +2 "$file" | tr -d '\r' | awk '$NF == 2' | cut -c26-27)
          for p in QB RB WR; do
            grep -qx "$p" <<<"$held" || break
            down=$((down + 1))
          done
          for _ in $(seq 1 "$down"); do keys Down; done
          keys Space Space y
          break ;;
        *"Hit a key to acknowledge"*) keys x; break ;;
      esac
      sleep 0.02
    done
    wait_picks "$n"
    sleep 0.1  # the next turn's screen reaches the pane
  done
  fail "the draft did not end"
}

new_draft() {
  rm -rf "$work/league"
  mkdir -p "$work/league"
  cp "$SAMPLE_DATA/MASTER.GRX" "$SAMPLE_DATA/FOOTBALL.TEM" "$SAMPLE_DATA/KVTDRAFT.HLP" "$work/league/"
  launch "$1"
  wait_for "CONTEST MODE"
  keys n
  wait_for "Enter a filename for this draft"
  text UNDO; keys Enter
  wait_for "(S/F/D)"
  keys s
  wait_for "How many owners"
  text 3; keys Enter
  wait_for "How many owners are human"
  text 1; keys Enter
  wait_for "Enter drafting position for human"
  text 2; keys Enter
  wait_for "Enter any 14 characters"
  text Person; keys Enter
  wait_for "drafter's aid"
  keys n
  wait_for "Is all this information correct"
  keys y
  wait_for "Position Requirements"
  text 01010100000000; keys Enter
  wait_for "Is all this information correct"
  keys y
}

check_draft_end() { # check_draft_end <kept picks file>
  local lines
  lines=$(tail -n +2 "$file" | tr -d '\r')
  [ "$(wc -l <<<"$lines")" -eq 9 ] || fail "the draft ended with $(wc -l <<<"$lines") picks, not 9"
  head -n "$(wc -l <"$1")" <<<"$lines" | cmp -s - "$1" || fail "a pick kept at the kill was changed"
  [ -z "$(cut -c1-5 <<<"$lines" | sort | uniq -d)" ] || fail "a player was drafted twice"
  for o in 1 2 3; do
    [ "$(awk -v o="$o" '$NF == o' <<<"$lines" | cut -c26-27 | sort | tr '\n' ' ')" = "QB RB WR " ] ||
      fail "owner $o does not hold one QB, RB and WR"
  done
}

strace_works=0
if command -v strace >/dev/null && strace -f -o /dev/null -e inject=rename:delay_enter=1 true 2>/dev/null; then
  strace_works=1
fi

for moment in question cut-back turn; do
  traced=0
  [ "$moment" = cut-back ] && traced=$strace_works
  new_draft "$traced"
  play 4                                   # owner 2 picked second; picks 3 and 4 are the computers'
  wait_for "Select next pick by POSITION"  # owner 2's turn, pick 5
  tail -n +2 "$file" | tr -d '\r' >"$work/old"
  head -n 1 "$work/old" >"$work/new"
  keys F12
  wait_for "Take back the pick of"
  pane | grep -qF "and the 2 picks after it (Y/N)" || fail "the question does not count the two picks after it"
  case "$moment" in
    question) ;;
    cut-back) keys y; sleep 0.15 ;;
    turn) keys y; wait_for "Round: 1"; wait_for "Select next pick by POSITION" ;;
  esac
  kill -9 "$pid"
  sleep 0.2
  now=$(tail -n +2 "$file" | tr -d '\r')
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$moment: the draft file ends in a line cut short"
  if cmp -s <(echo "$now") "$work/old"; then
    kept=$work/old
  elif cmp -s <(echo "$now") "$work/new"; then
    kept=$work/new
  else
    fail "$moment: the draft file is neither the one before the take-back nor the one after it"
  fi
  [ "$moment" = question ] && [ "$kept" != "$work/old" ] && fail "killed at the question, the picks went"
  [ "$moment" = turn ] && [ "$kept" != "$work/new" ] && fail "killed at the turn, the picks are back"

  launch 0
  wait_for "CONTEST MODE"
  keys n
  wait_for "Enter a filename for this draft"
  text UNDO; keys Enter
  wait_for "Do you want to continue this draft (Y/N)"
  keys y
  wait_for "drafter's aid"
  keys n
  play 0
  wait_for "The draft is complete"
  check_draft_end "$kept"
  echo "killed at the $moment: the file kept $(wc -l <"$kept") picks and the draft went on to its end"
done
