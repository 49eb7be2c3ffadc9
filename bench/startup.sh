#!/bin/sh
# Time from starting a program to its first complete screen, measured in a
# detached 80 x 25 tmux: the screen counts as complete when `text` shows
# (default the box corner ╔).  Runs the program `runs` times (default 5) in
# the current directory and prints each time and the fastest, in ms.
# Usage: bench/startup.sh path/to/program [text] [runs]
set -u
program=$1
text=${2:-╔}
runs=${3:-5}
sock=grx-startup-$$
export LANG=C.UTF-8 LC_ALL=C.UTF-8
trap 'tmux -L "$sock" kill-server 2>/dev/null' EXIT
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

best=
i=0
while [ $i -lt "$runs" ]; do
  tmux -L "$sock" new-session -d -s s -x 80 -y 25 "sleep 600" || exit 1
  tmux -L "$sock" set-option -t s status off
  start=$(now_ms)
  tmux -L "$sock" respawn-pane -k -t s "$program"
  until tmux -L "$sock" capture-pane -p -t s | grep -q -- "$text"; do
    if [ $(( $(now_ms) - start )) -gt 10000 ]; then echo "no \"$text\" within 10 s"; exit 1; fi
  done
  took=$(( $(now_ms) - start ))
  echo "run $((i + 1)): $took ms"
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  tmux -L "$sock" kill-session -t s
  i=$((i + 1))
done
echo "fastest: $best ms (includes tmux start-up of the pane and polling)"
