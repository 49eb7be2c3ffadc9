#!/usr/bin/env bash
# Runs the terminal demo in a detached tmux and checks that the box shows,
# that keys arrive, that a too-small window shows the notice until it is
# large enough, and that the terminal is sane again after Esc and after
# SIGTERM.  Usage: terminal_tmux_test.sh path/to/grx_terminal_demo
set -u
demo=$1
sock=grx-term-test-$$
session=t
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../../tests/tmux_lib.sh"
own_work_folder

t new-session -d -s "$session" -x 80 -y 25 "sh" || fail "tmux would not start"
t set-option -t "$session" status off
t send-keys -t "$session" "stty -a > $work/before; $demo; echo EXIT=\$?; stty -a > $work/after; tput cnorm" Enter
wait_for "╔════" || fail "the box did not appear"
wait_for "Press keys; Esc ends" || fail "the message line did not appear"
t send-keys -t "$session" F5
wait_for "key 0+63" || fail "F5 did not arrive as 0+63"
t send-keys -t "$session" Down
wait_for "key 0+80" || fail "Down did not arrive as 0+80"

# Too small: the notice stands until the window is large enough again.
t resize-window -t "$session" -x 60 -y 20
wait_for "at least 80 columns" || fail "no notice in a small window"
t resize-window -t "$session" -x 80 -y 25
wait_for "╔════" || fail "the screen did not come back after the resize"

t send-keys -t "$session" Escape
wait_for "EXIT=0" || fail "Esc did not end the demo"
sleep 0.2
cmp -s "$work/before" "$work/after" || fail "terminal settings differ after Esc"

# Keys typed while the program starts are its first keys, and keys typed
# while one program ends and the next starts reach the next one.
t send-keys -t "$session" "clear; sleep 1; $demo; $demo; echo CHAIN=\$?" Enter
sleep 0.3
t send-keys -t "$session" -l "ab"
wait_for "keys read: 2" || fail "keys typed while the program started were thrown away"
t send-keys -t "$session" -l "q"
sleep 0.3
t send-keys -t "$session" -l "xyz"
wait_for "keys read: 3" || fail "keys typed while one program handed over to the next were thrown away"
t send-keys -t "$session" Escape
wait_for "CHAIN=0" || fail "the second program did not end on Esc"
sleep 0.2
stty_now=$(mktemp -p "$work")
t send-keys -t "$session" "clear; stty -a > $stty_now" Enter
sleep 0.3
cmp -s "$work/before" "$stty_now" || fail "terminal settings differ after the programs typed ahead to"

# SIGTERM: the handler gives the terminal back before the program dies.
t send-keys -t "$session" "clear; sh -c 'echo \$\$ > $work/pid; exec $demo'; echo STATUS=\$?; stty -a > $work/after2" Enter
wait_for "╔════" || fail "the box did not appear the second time"
kill -TERM "$(cat "$work/pid")"
wait_for "STATUS=143" || fail "SIGTERM did not end the demo by the signal"
sleep 0.2
cmp -s "$work/before" "$work/after2" || fail "terminal settings differ after SIGTERM"
echo PASS
