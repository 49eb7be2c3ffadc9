#!/usr/bin/env bash
# Runs the real grxmnu in a detached 80 x 25 tmux under xterm-256color and
# checks what a user sees: the box characters, the reverse-video message
# line, the help screen and its restore, the pointer moving, and "SO LONG
# FOR NOW" after Esc with the terminal given back sane.
# Usage: menu_tmux_test.sh path/to/grxmnu path/to/data
set -u
menu=$1
data=$2
sock=grx-menu-test-$$
session=m
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../../tests/tmux_lib.sh"
own_work_folder

cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$work/"
t new-session -d -s "$session" -x 80 -y 25 -e TERM=xterm-256color "sh" || fail "tmux would not start"
t set-option -t "$session" status off
t set-option -t "$session" default-terminal xterm-256color
t send-keys -t "$session" "cd $work && stty -a > before && TERM=xterm-256color $menu; echo EXIT=\$?; stty -a > after" Enter

wait_for "DRAFTING MENU" || fail "the menu did not appear"
wait_for "╔══════" || fail "no box characters"
pane | sed -n 6p | grep -q "►CHANGE player data" || fail "the pointer is not on the first entry"
# The message line is drawn black on white: its text follows a reverse or
# white-background attribute.
t capture-pane -e -p -t "$session" | sed -n 25p | grep -Eq '(\[7m|47m|;7m|\[30;47m).*Use F1 for help' ||
  fail "the message line is not in reverse video"

t send-keys -t "$session" Down
wait_for "►DRAFT fantasy teams" || fail "Down did not move the pointer"
pane > "$work/menu-screen"

t send-keys -t "$session" F1
wait_for "Hit any key to continue" || fail "F1 did not show the help"
pane | grep -q "DRAFTING MENU" && fail "the help did not clear the screen"
t send-keys -t "$session" x
wait_for "►DRAFT fantasy teams" || fail "the menu did not come back after the help"
pane | diff -q - "$work/menu-screen" >/dev/null || fail "the menu screen is not as it was before the help"
[ -e "$work/velSCR.TMP" ] && fail "the screen-save file was left behind"

t send-keys -t "$session" Escape
wait_for "EXIT=0" || fail "Esc did not end the menu"
pane | grep -q "SO LONG FOR NOW" || fail "no goodbye"
pane | grep -q "COPY \*\.\* d:" || fail "no back-up reminder"
sleep 0.2
cmp -s "$work/before" "$work/after" || fail "terminal settings differ after the menu ended"
echo PASS
