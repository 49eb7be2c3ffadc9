#!/usr/bin/env bash
# Runs the real grx simulate in a detached 80 x 25 tmux, as a person would:
# the progress line on the terminal with the drafts, rate and time left; CSV
# when standard output is a pipe, the table when it is the terminal.
# Usage: simulate_tmux_test.sh path/to/grx path/to/data
set -u
grx=$1
data=$2
sock=grx-simulate-test-$$
session=s
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$(dirname "$0")/../../tests/tmux_lib.sh"
own_work_folder

cd "$work" || fail "no work folder"
"$grx" import "$data/sample-players.csv" "$data/sample-teams.csv" >/dev/null || fail "the sample did not import"
league="--owners 8 --order S --requirements 2,4,4,2,1,1,2"
t new-session -d -s "$session" -x 80 -y 25 -e TERM=xterm-256color "sh" || fail "tmux would not start"
t set-option -t "$session" status off
# The progress line stays on the terminal once the drafts are done, its
# rate and time left beside them.
t send-keys -t "$session" "cd $work && $grx simulate $league --drafts 20000 --jobs 1 | tail -3; echo EXIT=\$?" Enter
wait_for "EXIT=0" 600
pane | grep -Eq '^\[#{24}\] 20,000/20,000 drafts  [0-9,]+/s  0:00 left' || fail "no progress line"
pane | grep -q '^[0-9]*,[^,]*,ST,' || fail "no CSV through the pipe"

t send-keys -t "$session" "clear; $grx simulate $league --drafts 2000 --seed 4; echo EXIT=\$?" Enter
wait_for "EXIT=0" 100
# The table is longer than the screen: its start is in the pane's history.
history() { t capture-pane -p -S -300 -t "$session"; }
history | grep -qF "2,000 drafts, seed 4: 8 owners, switchback order, 16 rounds" || fail "no table title"
history | grep -qF "  #  Player Name                 Pos Team  Taken  Average    SD  Earliest Latest" || fail "no table heading"
history | grep -qF "players of the master file went in no draft." || fail "no closing line"
# On a terminal of 50 columns a run of a hundred billion drafts keeps its
# progress line on one row: it never wraps, so it never scrolls.
t kill-session -t "$session"
t new-session -d -s "$session" -x 50 -y 10 -e TERM=xterm-256color "sh" || fail "tmux would not start"
t set-option -t "$session" status off
t send-keys -t "$session" "cd $work; g=$grx; l='$league'; clear" Enter
sleep 0.3
t send-keys -t "$session" '$g simulate $l --drafts 100000000000 --jobs 1' Enter
wait_for "100,000,000,000 drafts" 100
sleep 1
rows=$(pane | grep -c .)
[ "$rows" -eq 2 ] || fail "the progress line takes $((rows - 1)) rows of 50 columns"
pane | sed -n 2p | grep -Eq '^\[#*\.*\] [0-9,]+/100,000,000,000 drafts' || fail "no progress line on the second row"
t send-keys -t "$session" C-c
echo "grx simulate in tmux: all checks passed"
