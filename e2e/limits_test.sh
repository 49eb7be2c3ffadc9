#!/usr/bin/env bash
# The programs under limits a user's shell can set: a file-size limit
# (`ulimit -f`) makes a write fail as a full disk does, so the program says
# so and goes on with the terminal in order; a GRX_SEED that is no seed is
# refused before the terminal is touched.
# Usage: limits_test.sh path/to/bin path/to/data
set -u
bin=$1
data=$2
sock=grx-limits-test-$$
session=l
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder

cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$work/"
start_session "sh"
keys "cd $work && stty -a > before" Enter

# The help screen saves the screen into a file of some 4 KB: under a limit
# of 1 KB the save fails and the help says there is no room, where the
# signal of the limit used to end the menu with the terminal left raw.
keys "clear; (ulimit -f 1; exec $bin/grxmnu); echo EXIT=\$?; stty -a > after" Enter
wait_for "DRAFTING MENU"
keys F1
wait_for "Not enough disk space to use help - Hit any key to continue"
keys x
wait_for "DRAFTING MENU"
keys Escape
wait_for "EXIT=0"
sleep 0.2
cmp -s "$work/before" "$work/after" || fail "terminal settings differ after the menu ran under a file-size limit"
[ -z "$(ls -A "$work" | grep -i 'scr.tmp')" ] || fail "a screen-save file was left behind"

# A seed that is not a whole number 0-4294967295 is refused at once, with
# exit status 2, before the terminal is set up.
for seed in abc 4294967296 -1 12x; do
  keys "clear; GRX_SEED=$seed $bin/grxdraft 2> err; echo STATUS=\$?; stty -a > after" Enter
  wait_for "STATUS=2" || fail "GRX_SEED=$seed was not refused with status 2"
  grep -q "GRX_SEED must be a whole number from 0 to 4294967295, not \"$seed\"" "$work/err" ||
    fail "no message for GRX_SEED=$seed: $(cat "$work/err")"
  cmp -s "$work/before" "$work/after" || fail "terminal settings changed by GRX_SEED=$seed"
done
# Without any terminal at all the refusal is the same: nothing was set up.
( cd "$work" && GRX_SEED=abc setsid "$bin/grxdraft" </dev/null >/dev/null 2>"$work/err2" )
status=$?
[ "$status" -eq 2 ] || fail "GRX_SEED=abc without a terminal gave status $status: $(cat "$work/err2")"
# A seed that holds an escape sequence, or is very long, is shown escaped
# and cut: nothing of it reaches the terminal as it stands.
( cd "$work" && GRX_SEED=$'\e]2;owned\a' setsid "$bin/grxdraft" </dev/null >/dev/null 2>"$work/err3" )
grep -qF 'not "\x1b]2;owned\x07"' "$work/err3" || fail "the escape sequence is not shown escaped: $(od -c "$work/err3")"
LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$work/err3" && fail "a control byte reached standard error"
long=$(printf '7%.0s' $(seq 1 5000))
( cd "$work" && GRX_SEED=$long setsid "$bin/grxdraft" </dev/null >/dev/null 2>"$work/err4" )
grep -qF "not \"$(printf '7%.0s' $(seq 1 60))\"... (5000 characters)" "$work/err4" ||
  fail "a long seed is not cut: $(head -c 300 "$work/err4")"
[ "$(wc -c <"$work/err4")" -lt 300 ] || fail "a long seed went whole to standard error"
# A good seed is taken: the program starts.
keys "clear; GRX_SEED=4294967295 $bin/grxdraft; echo STATUS=\$?" Enter
wait_for "CONTEST MODE"
keys Escape
echo PASS
