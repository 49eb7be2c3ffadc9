#!/usr/bin/env bash
# Runs the real grxedit over the sample league in a detached 80 x 25 tmux:
# makes the first quarterback inactive, checks that exactly column 10 of his
# record changed on disk before the next key, and that leaving the editor
# starts the menu program beside it.
# Usage: editor_tmux_test.sh path/to/grxedit path/to/data
set -u
editor=$1
data=$2
sock=grx-edit-test-$$
session=e
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../../tests/tmux_lib.sh"
own_work_folder

cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$work/"
cp "$work/MASTER.GRX" "$work/before"
t new-session -d -s "$session" -x 80 -y 25 -e TERM=xterm-256color "sh" || fail "tmux would not start"
t set-option -t "$session" status off
t send-keys -t "$session" "cd $work && TERM=xterm-256color $editor; echo EXIT=\$?" Enter

wait_for "Select POSITION by moving the arrow" || fail "the main screen did not appear"
pane | sed -n 3p | grep -q "►QB" || fail "the pointer is not on QB"

t send-keys -t "$session" Space
wait_for "Quarterbacks" || fail "no quarterback list"
t send-keys -t "$session" Space
wait_for "Make (I)nactive" || fail "no change question"
t send-keys -t "$session" i
wait_for "(A)ctivate" || fail "I did not make him inactive"
t send-keys -t "$session" Escape
wait_for "Move the pointer to the player" || fail "Esc did not bring the list back"
pane | sed -n 3p | grep -q -- "-NA-" || fail "the list does not mark him"
# On disk before the next key: byte 10 of record 1, and nothing else.
changes=$(cmp -l "$work/before" "$work/MASTER.GRX" | wc -l)
[ "$changes" -eq 1 ] || fail "$changes bytes changed, not one"
cmp -l "$work/before" "$work/MASTER.GRX" | grep -Eq '^ *10 +60 +61$' || fail "column 10 of record 1 is not 1"

t send-keys -t "$session" Escape
wait_for "Select POSITION" || fail "Esc did not go back to the main screen"
t send-keys -t "$session" Escape
wait_for "Are you finished making changes? (Y/N)" || fail "no closing question"
t send-keys -t "$session" y
if [ -x "$(dirname "$editor")/grxmnu" ]; then
  wait_for "DRAFTING MENU" || fail "leaving did not start the menu program"
  t send-keys -t "$session" Escape
else
  # No menu program installed beside it: the error handler says so.
  wait_for "Press any key to return to the main menu" || fail "a missing menu program was not reported"
  t send-keys -t "$session" x
fi
wait_for "EXIT=0" || fail "the programs did not end cleanly"
