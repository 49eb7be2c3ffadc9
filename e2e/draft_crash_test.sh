#!/usr/bin/env bash
# Kills the real GRXDRAFT with SIGKILL at random moments of drafts of random
# shape, then runs it again, continues the draft and lets it complete.
#
# Each trial starts on a fresh copy of the league and is one of:
#  - a new all-computer draft (2-16 owners, forward, switchback or
#    designated order, a few rounds), killed a few milliseconds into the
#    drafting or after a random number of picks;
#  - a new mixed draft with one or two human owners, whose turns the script
#    answers with simple picks (the first open position, the first player,
#    Y), killed after a random number of picks;
#  - a continued draft: a complete draft of an earlier trial cut to a random
#    number of picks is copied in and continued; half of them end in a line
#    cut short (part of the next pick line, no line end), which the program
#    takes away through the cut-back to temprary.90F, and the kill falls
#    before, in or after that repair (under strace, when it may trace, some
#    runs have their renames held back so that the kill falls inside it).
# At the kill the program is stopped and the draft file copied.  After the
# kill the file must still read (its header and every line a whole pick
# line; a line cut short may be left only while the repair has not taken
# the file's place) and hold every whole line of that copy and of the file
# the run started on.  The draft is then continued to its end: every pick
# made before is kept exactly, every owner holds exactly the required
# number of each position (counted under the pick line's abbreviation), no
# player is drafted twice, and temprary.90F is gone.
# KILLS (default 30) sets the number of kills, SEED the random choices.
# Usage: draft_crash_test.sh path/to/grxdraft path/to/data
set -uo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
kills=${KILLS:-30}
seed=${SEED:-$$}
RANDOM=$seed
sock=grx-e2e-draftcrash-$$
session=d
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
on_fail() {
  echo "seed $seed, trial $trial ($kind, $ownerCount owners, order $order, $humanCount human, rounds $roundCount, GRX_SEED $grxSeed)"
  echo "replay: SEED=$seed KILLS=$kills"
  [ -f "$draftFile" ] && { echo "--- $name.90F"; tr -d '\r' <"$draftFile"; }
}
name=CRASH
beforeLastAnswer=:
league=$work/league
draftFile=$league/$name.90F
mkdir -p "$work/pool"
# Players of each position in the sample league: the requirement of a
# position may be at most its players divided by the owners.
positionPlayers=(0 $(for p in 1 2 3 4 5 6 7; do cut -c5 "$data/MASTER.GRX" | grep -c "^$p$"; done))

alive() { kill -0 "$pid" 2>/dev/null; }
picks() { if [ -f "$draftFile" ]; then echo $(($(wc -l <"$draftFile") - 1)); else echo 0; fi; }

# Waits up to `tenths` tenths of a second (default 50) for `text`; false
# when the program died meanwhile, a failure when it is alive and stuck.
quiet_wait() {
  local tries=$((${2:-50} * 10))
  for ((w = 0; w < tries; w++)); do
    pane | grep -qF -- "$1" && return 0
    alive || return 1
    sleep 0.01
  done
  fail "never showed: $1"
}

# Starts grxdraft in the league folder; `1` runs it under strace with each
# rename held back for 150 ms, so that kills fall inside the cut-back.
launch() {
  local wrap=
  ((${1:-0})) && wrap="strace -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:delay_enter=150000"
  rm -f "$work/pid"
  start_session "cd '$league' && GRX_SEED=$grxSeed $wrap sh -c 'echo \$\$ > \"$work/pid\"; exec \"\$0\"' '$program'; sleep 60"
  for _ in $(seq 1 500); do [ -s "$work/pid" ] && break; sleep 0.01; done
  pid=$(cat "$work/pid" 2>/dev/null) || fail "grxdraft was not started"
}

# ------------------------------------------------------------ draft shapes

# A random shape: owners, order, humans and their places, requirements.
random_shape() {
  local mixed=$1
  if ((mixed)); then
    ownerCount=$((2 + RANDOM % 5))
    humanCount=$((1 + RANDOM % 2))
    ((humanCount > ownerCount - 1)) && humanCount=1
    roundCount=$((1 + RANDOM % 3))
  else
    ownerCount=$((2 + RANDOM % 15))
    humanCount=0
    roundCount=$((1 + RANDOM % 4))
  fi
  order=$(echo S F D | cut -d' ' -f$((1 + RANDOM % 3)))
  # Designated order asks for an owner before every pick: fewer owners.
  if [ "$order" = D ] && ((ownerCount > 8)); then ownerCount=$((2 + RANDOM % 7)); fi
  humanPlace=()
  local places=($(seq 1 "$ownerCount")) i k swap
  for ((i = ownerCount - 1; i > 0; i--)); do
    k=$((RANDOM % (i + 1)))
    swap=${places[i]}
    places[i]=${places[k]}
    places[k]=$swap
  done
  for ((h = 1; h <= humanCount; h++)); do humanPlace[h]=${places[h - 1]}; done
  requirement=(0 0 0 0 0 0 0 0)
  local r p
  for ((r = 0; r < roundCount; r++)); do
    while :; do
      p=$((1 + RANDOM % 7))
      ((requirement[p] < positionPlayers[p] / ownerCount)) && break
    done
    requirement[p]=$((requirement[p] + 1))
  done
}

requirement_text() { for p in 1 2 3 4 5 6 7; do printf '%02d' "${requirement[p]}"; done; }

# The shape of the draft file's header.
shape_of_file() {
  local header
  header=$(head -1 "$1" | tr -d '\r')
  ownerCount=$((10#$(echo "${header:0:2}" | tr -d ' ')))
  order=${header:2:1}
  roundCount=$((10#$(echo "${header:3:2}" | tr -d ' ')))
  humanCount=$(echo "${header:5:$ownerCount}" | tr -cd 0 | wc -c)
  requirement=(0)
  for p in 1 2 3 4 5 6 7; do requirement[p]=$((10#$(echo "${header:$((21 + 2 * (p - 1))):2}" | tr -d ' '))); done
}

# ------------------------------------------------------------ dialogs

name_the_draft() {
  quiet_wait "CONTEST MODE" || return 1
  keys n
  quiet_wait "Enter a filename for this draft" || return 1
  text "$name"
  keys Enter
}

league_setup() {
  quiet_wait "(S/F/D)" || return 1
  keys "${order,,}"
  quiet_wait "How many owners (computer or human)" || return 1
  text "$ownerCount"
  keys Enter
  quiet_wait "How many owners are human" || return 1
  text "$humanCount"
  keys Enter
  for ((h = 1; h <= humanCount; h++)); do
    quiet_wait "Enter drafting position for human  $h" || return 1
    text "${humanPlace[h]}"
    keys Enter
    quiet_wait "Enter any 14 characters" || return 1
    text "Human $h"
    keys Enter
  done
  if ((ownerCount - humanCount > 0 && ownerCount > 2)); then
    quiet_wait "drafter's aid" || return 1
    keys n
  fi
  quiet_wait "Is all this information correct" || return 1
  keys y
  quiet_wait "Position Requirements" || return 1
  text "$(requirement_text)"
  keys Enter
  quiet_wait "Is all this information correct" || return 1
  keys y
}

# Names the draft again and answers the continue question of a draft with
# `held` picks (the setup of a new draft when it has none).
continue_draft() {
  local held=$1 offer
  name_the_draft || return 1
  if ((held == 0)); then
    league_setup
    return
  fi
  offer="A $ownerCount owner draft with this name exists with $((held / ownerCount)) rounds"
  ((held % ownerCount)) && offer+=" and $((held % ownerCount)) picks"
  quiet_wait "$offer completed." || return 1
  if ((humanCount < ownerCount)); then
    keys y
    quiet_wait "Do you want the special drafter's aid option" || return 1
  fi
  # The last answer: the cut-back follows it at once.
  $beforeLastAnswer
  if ((humanCount < ownerCount)); then keys n; else keys y; fi
}

# ------------------------------------------------------------ the drafting

# Owner of pick line j in forward or switchback order.
turn_owner() {
  local j=$1 r s
  r=$(((j - 1) / ownerCount + 1))
  s=$((j - (r - 1) * ownerCount))
  if [ "$order" = S ] && ((r % 2 == 0)); then echo $((ownerCount + 1 - s)); else echo "$s"; fi
}

# Designated order: an owner who has not picked yet in the current round.
choose_owner() {
  local c=$1 base used o free=()
  base=$((c / ownerCount * ownerCount))
  used=" $(tail -n +2 "$draftFile" | sed -n "$((base + 1)),\$p" | cut -c33-35 | tr -d ' \r' | tr '\n' ' ')"
  for ((o = 1; o <= ownerCount; o++)); do [[ $used == *" $o "* ]] || free+=("$o"); done
  ((${#free[@]})) || fail "every owner has picked in this round"
  echo "${free[RANDOM % ${#free[@]}]}"
}

# The first position owner `o` still needs, by the pick lines so far.
needed_position() {
  local o=$1
  tail -n +2 "$draftFile" | tr -d '\r' | awk -v n="$ownerCount" -v ord="$order" -v o="$o" \
    -v req="${requirement[*]}" '
    BEGIN { split("QB RB WR TE PK DT ST", ab, " "); for (p = 1; p <= 7; p++) idx[ab[p]] = p; split(req, rq, " ") }
    { j = NR; r = int((j - 1) / n) + 1; s = j - (r - 1) * n
      w = ord == "D" ? substr($0, 33) + 0 : (ord == "S" && r % 2 == 0 ? n + 1 - s : s)
      if (w == o) have[idx[substr($0, 26, 2)]]++ }
    END { for (p = 1; p <= 7; p++) if (have[p] + 0 < rq[p + 1]) { print p; exit } print 0 }'
}

# A human turn: the first open position, the first player, Y.
human_pick() {
  local c=$1 o p
  if [ "$order" = D ]; then o=$namedOwner; else o=$(turn_owner $((c + 1))); fi
  p=$(needed_position "$o")
  ((p > 0)) || fail "owner $o has no open position at a human turn"
  for ((k = 1; k < p; k++)); do keys Down; done
  keys Space
  quiet_wait "Move the pointer to the player you want" || return 1
  keys Space
  quiet_wait "Use Y or ENTER to confirm" || return 1
  keys y
}

# Answers the draft's questions until the completion message (true) or the
# program's death (false).  Each answer is given once per pick, so a screen
# not yet redrawn is never answered twice.
drive() {
  local lastOwner=-1 lastHuman=-1 lastAck="" lastNotice=-1 still=0 before=-1 scr row24 row25 c
  while alive; do
    # The screen first: a question on it means the program waits, so the
    # file read next is the one the question belongs to.
    scr=$(pane)
    c=$(picks)
    row24=$(sed -n 24p <<<"$scr")
    row25=$(sed -n 25p <<<"$scr")
    if [[ $row24 == *"The draft is complete"* ]]; then
      return 0
    elif [[ $row24 =~ "or 0 to exit"\ *$ ]] && ((c != lastOwner)); then
      namedOwner=$(choose_owner "$c")
      lastOwner=$c
      text "$namedOwner"
      keys Enter
    elif [[ $row24 == *"Select next pick by POSITION"* ]] && ((c != lastHuman)); then
      lastHuman=$c
      human_pick "$c" || return 1
    elif [[ $row25 == *"Hit a key to acknowledge"* && $row24 == *" picked "* && $row24 != "$lastAck" ]]; then
      lastAck=$row24
      keys Space
    elif [[ $scr == *"We are no longer competing"* && $row24 == *"Hit any key to continue"* ]] && ((c != lastNotice)); then
      lastNotice=$c
      keys Space
    elif [[ $scr == *"ran out of players"* || $scr == *"LOGIC ERROR"* || $scr == *"shouldn't get here"* || $scr == *"Cannot continue"* ]]; then
      fail "the draft stopped"
    fi
    if ((c == before)); then
      ((++still > 800)) && fail "no pick for 8 seconds"
    else
      still=0
      before=$c
    fi
    sleep 0.01
  done
  return 1
}

# ------------------------------------------------------------ the checks

# Problems of a draft file that must read back: a header as written for
# the shape and whole pick lines, each ending the file with CR LF; with
# `torn` 1 the last line may be one cut short.
file_problems() {
  local f=$1 torn=${2:-0}
  [ -s "$f" ] || return 0
  if [ "$(tail -c 1 "$f" | od -An -tx1 | tr -d ' ')" != 0a ]; then
    ((torn)) || echo "the file does not end with a whole line"
    head -n "$(wc -l <"$f")" "$f" >"$work/whole"
    f=$work/whole
  fi
  awk -v n="$ownerCount" '
    NR == 1 { if (length($0) != 36 || substr($0, 36) != "\r" || substr($0, 1, 2) + 0 != n || substr($0, 3, 1) !~ /^[SFD]$/)
                print "the header is damaged: " $0
              next }
    { body = substr($0, 1, length($0) - 1)
      if (substr($0, length($0)) != "\r" || (length(body) != 34 && length(body) != 35) ||
          substr(body, 1, 5) !~ /^ [0-9]+ *$/ || substr(body, 26, 2) !~ /^(QB|RB|WR|TE|PK|DT|ST)$/ ||
          substr(body, 28, 1) != " " || substr(body, 32, 1) != " " || substr(body, 33) !~ /^ [0-9]+$/ ||
          substr(body, 33) + 0 < 1 || substr(body, 33) + 0 > n)
        print "line " NR " is not a whole pick line: " body }' "$f"
}

# How many of the first `keep` lines of `old` the file `new` does not hold
# unchanged in the same place.
lost_lines() { # lost_lines <old> <new> <keep>
  local keep=$3
  awk -v keep="$keep" 'NR == FNR { if (FNR <= keep) old[FNR] = $0; next }
                       { now[FNR] = $0 }
                       END { lost = 0; for (i in old) if (!(i in now) || now[i] != old[i]) lost++; print lost }' "$1" "$2"
}

# Problems of a complete draft: its length, every owner's roster against
# the requirements, players drafted twice.
roster_problems() {
  tr -d '\r' <"$1" | awk '
    NR == 1 { n = substr($0, 1, 2) + 0; ord = substr($0, 3, 1); R = substr($0, 4, 2) + 0
              for (p = 1; p <= 7; p++) req[p] = substr($0, 22 + 2 * (p - 1), 2) + 0
              split("QB RB WR TE PK DT ST", ab, " "); for (p = 1; p <= 7; p++) idx[ab[p]] = p; next }
    { j = NR - 1; r = int((j - 1) / n) + 1; s = j - (r - 1) * n
      o = ord == "D" ? substr($0, 33) + 0 : (ord == "S" && r % 2 == 0 ? n + 1 - s : s)
      have[o, idx[substr($0, 26, 2)]]++
      player = substr($0, 1, 4) + 0
      if (player in seen) print "player " player " is drafted twice (lines " seen[player] " and " NR ")"
      seen[player] = NR }
    END { if (NR - 1 != n * R) print "the draft holds " NR - 1 " picks, not " n * R
          for (o = 1; o <= n; o++) for (p = 1; p <= 7; p++)
            if (have[o, p] + 0 != req[p]) print "owner " o " holds " have[o, p] + 0 " " ab[p] ", not " req[p] }'
}

# ------------------------------------------------------------ the kill

# Stops the program, copies the draft file into `snap` with a note of
# whether it still is the file the run started on (the same inode: not yet
# cut back) and whether temprary.90F is there, then kills the program.
snapshot_and_kill() {
  if kill -STOP "$pid" 2>/dev/null; then echo 1; else echo 0; fi >"$work/wasalive"
  if [ -f "$draftFile" ]; then cp "$draftFile" "$work/snap"; else : >"$work/snap"; fi
  stat -c %i "$draftFile" 2>/dev/null >"$work/snapinode" || echo none >"$work/snapinode"
  if [ -e "$league/temprary.90F" ]; then echo 1; else echo 0; fi >"$work/snaptemp"
  kill -9 "$pid" 2>/dev/null
}

# True when the cut-back's copy is on the disk: its writer's hidden
# temporary file or temprary.90F itself.
copy_seen() {
  local f
  for f in "$league"/.temprary.90F.* "$league"/temprary.90F; do [ -e "$f" ] && return 0; done
  return 1
}

# Kills after `delay` seconds, or once the file holds `atPicks` picks and
# then `delay` seconds more; `atPicks` -1 kills as soon as the cut-back's
# copy is seen (within a second).
start_killer() {
  local atPicks=$1 delay=$2
  (
    if ((atPicks > 0)); then
      while alive && (($(picks) < atPicks)); do sleep 0.005; done
    elif ((atPicks < 0)); then
      # Builtins only: the copy lives for a few milliseconds.
      local until=$((${EPOCHREALTIME/./} + 1000000))
      while ((${EPOCHREALTIME/./} < until)); do copy_seen && break; done
    fi
    sleep "$delay"
    snapshot_and_kill
  ) &
  killer=$!
}

random_delay() { printf '0.%03d' $((RANDOM % ($1 + 1))); }

# ------------------------------------------------------------ the trials

# A continued draft: a complete draft of an earlier trial, cut after one
# of its picks, is continued, and the kill falls before, in or after the
# repair of a line cut short (with the renames slowed down, inside it most
# of the time).  The killer starts just before the last answer.
killed_continuation() {
  local source=${pool[RANDOM % ${#pool[@]}]} total cut slowed=0
  shape_of_file "$source"
  total=$((ownerCount * roundCount))
  cut=$((1 + RANDOM % (total - 1)))
  head -n $((cut + 1)) "$source" >"$draftFile"
  torn=$((RANDOM % 2))
  if ((torn)); then
    # Part of the next pick line, as a write cut short leaves it.
    sed -n "$((cut + 2))p" "$source" | head -c $((1 + RANDOM % 30)) >>"$draftFile"
    tornTrials=$((tornTrials + 1))
  fi
  cp "$draftFile" "$work/orig"
  origInode=$(stat -c %i "$draftFile")
  case $((RANDOM % 4)) in
    0) beforeLastAnswer="start_killer -1 0" ;;
    1) beforeLastAnswer="start_killer 0 $(random_delay 6)" ;;
    2) beforeLastAnswer="start_killer 0 $(random_delay 40)" ;;
    *) if ((haveStrace)); then
         slowed=1
         beforeLastAnswer="start_killer 0 $(printf '0.%03d' $((RANDOM % 400)))"
       else
         beforeLastAnswer="start_killer 0 $(random_delay 40)"
       fi ;;
  esac
  slowedCutBacks=$((slowedCutBacks + slowed))
  launch "$slowed"
  continue_draft "$cut" || fail "grxdraft ended before the killer started"
  beforeLastAnswer=:
  drive
}

# A new draft of random shape, killed after a random time or number of
# picks.
killed_new_draft() {
  random_shape $([ "$kind" = mixed ] && echo 1 || echo 0)
  launch
  name_the_draft || fail "grxdraft ended before the killer started"
  league_setup || fail "grxdraft ended before the killer started"
  if [ "$kind" = mixed ] || [ "$order" = D ]; then
    start_killer $((RANDOM % (ownerCount * roundCount + 1))) "$(random_delay 60)"
  else
    # The computer drafts a pick in about a millisecond: most kills come
    # in the first few.
    case $((RANDOM % 3)) in
      0) start_killer 0 "$(random_delay 40)" ;;
      1) start_killer 0 "$(random_delay 8)" ;;
      *) start_killer $((RANDOM % (ownerCount * roundCount + 1))) 0 ;;
    esac
  fi
  drive
}

# The file as the kill left it, against the copy made at the kill and the
# file the run started on: no whole line of either may be gone.
check_after_kill() {
  local problems snapPicks keep lost lostOrig tornLeft=0
  if [ "$kind" = continued ] && ((torn)) && [ "$(stat -c %i "$draftFile" 2>/dev/null)" = "$origInode" ]; then
    tornLeft=1
    beforeRepair=$((beforeRepair + 1))
    inRepair=$((inRepair + $(cat "$work/snaptemp")))
    [ -n "$(find "$league" -maxdepth 1 -name '.temprary.90F.*')" ] && copyUnnamed=$((copyUnnamed + 1))
  fi
  problems=$(file_problems "$draftFile" "$tornLeft")
  [ -z "$problems" ] || fail "after the kill: $problems"
  if [ -s "$work/snap" ] && [ "$(head -1 "$work/snap")" != "$(head -1 "$draftFile")" ]; then
    fail "the header changed at the kill"
  fi
  # wc -l counts the whole lines (a line cut short has no line end).
  keep=$(wc -l <"$work/snap")
  snapPicks=$((keep - 1))
  ((snapPicks < 0)) && snapPicks=0
  if [ -f "$draftFile" ]; then
    lost=$(lost_lines "$work/snap" "$draftFile" "$keep")
  else
    lost=$((keep > 1 ? keep - 1 : 0))
  fi
  if [ "$kind" = continued ]; then
    lostOrig=$(lost_lines "$work/orig" "$draftFile" "$(wc -l <"$work/orig")")
    ((lostOrig > lost)) && lost=$lostOrig
  fi
  totalLost=$((totalLost + lost))
  totalKept=$((totalKept + snapPicks))
  ((lost == 0)) || fail "$lost picks the file held before the kill are gone"
  if ((snapPicks == ownerCount * roundCount)); then atCompletion=$((atCompletion + 1)); else midDraft=$((midDraft + 1)); fi
}

# Runs grxdraft again on what the kill left and lets the draft complete.
finish_draft() {
  local lines=0 held=0 problems lost
  [ -f "$draftFile" ] && lines=$(wc -l <"$draftFile")
  cp "$draftFile" "$work/after" 2>/dev/null || : >"$work/after"
  if ((lines > 0)); then
    shape_of_file "$draftFile"
    held=$((lines - 1))
  fi
  launch
  continue_draft "$held" || fail "grxdraft ended while the draft was continued"
  drive || fail "grxdraft ended before the draft was complete"
  problems=$(roster_problems "$draftFile")
  [ -z "$problems" ] || fail "the continued draft: $problems"
  if ((held > 0)); then
    lost=$(lost_lines "$work/after" "$draftFile" "$lines")
    totalLost=$((totalLost + lost))
    ((lost == 0)) || fail "$lost picks made before are gone after continuing"
  fi
  [ -e "$league/temprary.90F" ] && fail "temprary.90F was left behind"
  # A writer's temporary file that a kill left (hidden, never listed).
  leftovers=$((leftovers + $(find "$league" -maxdepth 1 -name '.*.90F.*' | wc -l)))
  t kill-session -t "$session" 2>/dev/null
}

totalLost=0
totalKept=0
declare -A kinds=([all-computer]=0 [mixed]=0 [continued]=0)
midDraft=0
atCompletion=0
beforeRepair=0
inRepair=0
tornTrials=0
torn=0
copyUnnamed=0
slowedCutBacks=0
leftovers=0
# ptrace may be refused (a container): then no cut-back is slowed down.
haveStrace=0
strace -o /dev/null true 2>/dev/null && haveStrace=1
for ((trial = 1; trial <= kills; trial++)); do
  rm -rf "$league"
  mkdir -p "$league"
  cp "$data/MASTER.GRX" "$data/FOOTBALL.TEM" "$data/KVTDRAFT.HLP" "$league/"
  draftFile=$league/$name.90F
  rm -f "$work/wasalive"
  torn=0
  : >"$work/orig"
  origInode=none
  grxSeed=$RANDOM
  pool=("$work"/pool/*.90F)
  [ -e "${pool[0]}" ] || pool=()
  roll=$((RANDOM % 10))
  if ((roll < 3 && ${#pool[@]} > 0)); then
    kind=continued
  elif ((roll < 6)); then
    kind=mixed
  else
    kind=all-computer
  fi
  kinds[$kind]=$((kinds[$kind] + 1))
  if [ "$kind" = continued ]; then killed_continuation; else killed_new_draft; fi
  wait "$killer"
  [ "$(cat "$work/wasalive" 2>/dev/null)" = 1 ] || fail "grxdraft ended by itself before the kill"
  t kill-session -t "$session" 2>/dev/null
  check_after_kill
  finish_draft
  # Complete drafts of more than one round are the next continued drafts.
  ((roundCount > 1)) && cp "$draftFile" "$work/pool/trial$trial.90F"
done
echo "PASS: $kills kills of grxdraft (seed $seed): ${kinds[all-computer]} all-computer, ${kinds[mixed]} mixed," \
  "${kinds[continued]} continued ($tornTrials ending in a line cut short, $slowedCutBacks with the renames slowed;" \
  "$beforeRepair killed before the repair was in place: $copyUnnamed with the copy not yet named, $inRepair with temprary.90F" \
  "beside the draft); $midDraft before the last pick," \
  "$atCompletion at the completion message; $totalKept picks held at the kills, $totalLost lost;" \
  "$leftovers hidden writer temporaries left behind"
