#!/usr/bin/env bash
# Kills the real `grx import --force` with SIGKILL at every step of its
# replacement of FOOTBALL.TEM and MASTER.GRX: while it writes the new files
# beside the old ones, before and after it puts its journal down, between
# the two renames and before the journal goes.  Each step is held back
# under strace so that the kill falls inside it.  GRXDRAFT then starts on
# the folder: it finds the old pair or the new pair, whole, never the new
# real teams beside the old players; a kill before the journal leaves the
# old pair, a kill after it the new one.
# Usage: import_crash_test.sh path/to/bin path/to/data
set -u
bin=$1
data=$2
sock=grx-importcrash-$$
session=ic
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder

steps="rename,renameat,renameat2,unlink,unlinkat"
if ! strace -f -o /dev/null -e trace=$steps -e inject=$steps:delay_enter=1 true 2>/dev/null; then
  echo "SKIP: strace cannot trace here"
  exit 77
fi

cd "$work" || fail "no work folder"
mkdir old new
(cd old && "$bin/grx" import "$data/sample-players.csv" "$data/sample-teams.csv" >/dev/null) || fail "the old league"
head -61 "$data/sample-players.csv" >new.csv
(cd new && "$bin/grx" import ../new.csv >/dev/null) || fail "the new league"
cmp -s old/FOOTBALL.TEM new/FOOTBALL.TEM && fail "the two leagues have the same real teams"
cmp -s old/MASTER.GRX new/MASTER.GRX && fail "the two leagues have the same players"

pair_is() { cmp -s league/FOOTBALL.TEM "$1/FOOTBALL.TEM" && cmp -s league/MASTER.GRX "$1/MASTER.GRX"; }
# The steps the import has finished: renames and removals that returned.
done_steps() { grep -cE '^[0-9]+ +(rename|unlink).* = 0( \(DELAYED\))?$' trace 2>/dev/null; }

# The import's steps: its two new files renamed from their temporary
# names, the journal put down, FOOTBALL.TEM and MASTER.GRX renamed into
# place, the journal removed.  A kill after `step` of them is done.
for step in 0 1 2 3 4 5 6; do
  rm -rf league trace pid
  mkdir league
  cp old/FOOTBALL.TEM old/MASTER.GRX "$data/KVTDRAFT.HLP" league/
  (cd league && exec strace -f -o ../trace -e trace=$steps -e inject=$steps:delay_enter=300000 \
     sh -c 'echo $$ > ../pid; exec "$0" import ../new.csv --force' "$bin/grx" >/dev/null 2>&1) &
  tracer=$!
  for _ in $(seq 1 500); do [ -s pid ] && break; sleep 0.01; done
  for _ in $(seq 1 500); do [ "$(done_steps)" -ge "$step" ] && break; sleep 0.01; done
  [ "$(done_steps)" -ge "$step" ] || fail "step $step: the import never got there"
  sleep 0.1
  kill -9 "$(cat pid)" 2>/dev/null
  wait "$tracer" 2>/dev/null
  # Between the renames the folder holds the mix: only the journal mends it.
  if [ "$step" = 4 ]; then
    cmp -s league/FOOTBALL.TEM new/FOOTBALL.TEM && cmp -s league/MASTER.GRX old/MASTER.GRX ||
      fail "step 4: the kill did not fall between the renames"
    [ -f league/.FOOTBALL.JNL ] || fail "step 4: no journal beside the half-replaced pair"
  fi

  start_session "cd '$work/league' && '$bin/grxdraft'; sleep 60"
  wait_for "CONTEST MODE"
  if [ "$step" -le 2 ]; then expected=old; else expected=new; fi
  pair_is "$expected" || fail "step $step: GRXDRAFT started on a pair that is not the $expected one"
  [ -e league/.FOOTBALL.JNL ] && fail "step $step: the journal was left after GRXDRAFT started"
  keys Escape
  echo "killed after step $step: GRXDRAFT found the $expected pair"
done

# A new import over what a kill left behind replaces the pair, and leaves
# no file of its own.
rm -rf league
mkdir league
cp old/FOOTBALL.TEM old/MASTER.GRX league/
printf 'partial' >league/.MASTER.GRX.new
(cd league && "$bin/grx" import ../new.csv --force >/dev/null) || fail "the import after a kill"
pair_is new || fail "the import after a kill did not replace the pair"
[ "$(ls -A league | tr '\n' ' ')" = "FOOTBALL.TEM MASTER.GRX " ] || fail "left behind: $(ls -A league)"
echo PASS
