#!/usr/bin/env bash
# `make run` with nothing to build, on the real terminal: it prints nothing
# of its own before the menu program starts, makes the league folder from
# data/ when it is missing, and never replaces a file the folder holds.
# Usage: quiet_make_test.sh path/to/source path/to/build
set -u
source_dir=$1
build=$2
sock=grx-quiet-make-test-$$
session=q
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Run from a test under `make test`, make's own settings must not reach
# the make started here.
unset MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder

run_make() { # run_make NAME: `make run` into the league folder, its output in NAME
  start_session "cd '$source_dir' && make run BUILD='$build' LEAGUE='$work/league' > '$work/$1' 2>&1; echo EXIT=\$?; sleep 30"
  wait_for "DRAFTING MENU" 600
  keys Escape
  wait_for "EXIT=0"
}

run_make first
for f in FOOTBALL.TEM MASTER.GRX KVT.HLP KVTDRAFT.HLP; do
  cmp -s "$source_dir/data/$f" "$work/league/$f" || fail "$f was not copied into the new league folder"
done
[ ! -s "$work/first" ] || { cat "$work/first"; fail "make run printed the lines above"; }

echo "kept" >> "$work/league/MASTER.GRX"
run_make second
[ ! -s "$work/second" ] || { cat "$work/second"; fail "make run printed the lines above"; }
tail -n 1 "$work/league/MASTER.GRX" | grep -qx kept || fail "make run replaced the folder's MASTER.GRX"
echo PASS
