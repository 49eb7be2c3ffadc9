#!/usr/bin/env bash
# Every command README.md shows, run as shown, in order, on the sample
# league, in a home folder of the test's own.
#
# The commands are every line of the README's code blocks (lines indented
# by four blanks, and fenced ``` blocks); a comment after " # " is the
# reader's, not the shell's.  /path/to/build and /path/to/data stand for
# the build tree and data/.  What cannot run unattended is run as a person
# would:
#   - grxmnu, grxdraft, grxedit and grxrpt run in tmux: the program must show
#     its first screen and end on Esc.  When the comment says "name the
#     draft NAME", an all-computer draft NAME is drafted through the menu.
#   - `grx board` (but for --html) serves until Ctrl-C: it must still be
#     running after three seconds; Ctrl-C then ends it.
#   - `make` lines are the build's own commands and are left to the tests
#     that run them (e2e_quiet_make runs `make run`; `make test` runs this
#     suite).
#   - `parallel` is GNU parallel; where it is not installed the jobs are run
#     by xargs, a core each, as parallel would.
# With --quick (a sanitizer build) the numbers of drafts are cut a hundredfold.
# Usage: readme_commands_test.sh path/to/source path/to/build [--quick]
set -u
source_dir=$(realpath "$1")
build=$(realpath "$2")
quick=${3:-}
bin=$build/bin
data=$source_dir/data
sock=grx-readme-test-$$
session=r
export LANG=C.UTF-8 LC_ALL=C.UTF-8
source "$source_dir/tests/tmux_lib.sh"
source "$source_dir/draft/tests/new_draft.sh"
own_work_folder
export HOME=$work/home
mkdir -p "$HOME"
export PATH=$bin:$PATH
unset GRX_SEED GRX_PACE GRX_PRINTER
log=$work/log

if ! command -v parallel >/dev/null 2>&1; then
  parallel() { # the "{}" form GNU parallel takes, one job a core
    local template=$*
    xargs -P "$(nproc)" -I{} sh -c "$template"
  }
fi

# A program of the kit in tmux, in the current folder.
run_interactive() { # run_interactive PROGRAM (the README's comment in $comment)
  local program=$1
  start_session "cd '$PWD' && exec '$bin/$program'; echo EXIT=\$?"
  t set-option -t "$session" remain-on-exit on >/dev/null
  case $program in
    grxmnu)
      wait_for "DRAFTING MENU"
      if [[ $comment =~ name\ the\ draft\ ([A-Z0-9]+) ]]; then draft_through_menu "${BASH_REMATCH[1]}"; fi
      ;;
    grxdraft)
      wait_for "CONTEST MODE"
      keys n
      wait_for "Enter a filename for this draft"
      keys Escape
      ;;
    *)
      sleep 1
      keys Escape
      ;;
  esac
  # Every program goes back to the menu, which Esc ends.
  wait_for "DRAFTING MENU"
  keys Escape
  wait_for "SO LONG FOR NOW"
  for _ in $(seq 1 100); do
    [ "$(t display-message -p -t "$session" '#{pane_dead}')" = 1 ] && return 0
    sleep 0.05
  done
  fail "$program did not end"
}

# DRAFT fantasy teams: eight computer owners in switchback order, one
# player of each position, the draft run to its end and its printout left.
draft_through_menu() { # draft_through_menu NAME
  keys Down Space
  new_computer_draft "$1" s 8 01010101010101
  wait_for "The draft is complete" 300
  keys Space
  wait_for "(S/P/F)"
  keys Escape
  [ -s "$1.90F" ] || fail "the draft $1 was not written"
}

# The README's commands, one a line, with the reader's comment after a tab.
commands=$(awk '
  /^```/ { fenced = !fenced; next }
  fenced { print; next }
  /^    [^ ]/ && (blank || code) { print substr($0, 5); code = 1; blank = 0; next }
  { code = 0; blank = ($0 ~ /^[[:space:]]*$/) }
' "$source_dir/README.md")
[ -n "$commands" ] || fail "no commands found in README.md"

ran=0
while IFS= read -r line; do
  [ -n "${line// }" ] || continue
  command=$line
  comment=""
  if [[ $line =~ ^(.*[^[:space:]])[[:space:]]+#[[:space:]](.*)$ ]]; then
    command=${BASH_REMATCH[1]}
    comment=${BASH_REMATCH[2]}
  fi
  if [[ $command =~ ^make([[:space:]]|$) ]]; then
    echo "left to its own test: $command"
    continue
  fi
  shown=$command
  command=${command//\/path\/to\/build\/bin\//$bin/}
  command=${command//\/path\/to\/build/$build}
  command=${command//\/path\/to\/data/$data}
  [[ $command == */path/to/* ]] && fail "README names a path the test cannot stand in for: $shown"
  command=$(sed -E 's#(^|[[:space:];&|(])([^[:space:]]*/)?(grxmnu|grxdraft|grxedit|grxrpt)([[:space:]]|$)#\1run_interactive \3\4#g' <<<"$command")
  if [ -n "$quick" ]; then
    command=$(sed -E 's/--drafts ([0-9]+)000000/--drafts \10000/; s/--drafts ([0-9]+)00000/--drafts \1000/' <<<"$command")
  fi
  echo "in ${PWD/#$HOME/\~}: $shown"
  if [[ $command =~ ^grx\ board\  && $command != *--html* ]]; then
    # On a terminal of its own, as it is run, so that Ctrl-C reaches it.
    # The port it is shown with is one port of the machine: two runs of
    # this test at once take turns.
    exec 9>/tmp/grx-readme-board.lock
    flock 9
    start_session "cd '$PWD' && $command; echo EXIT=\$?; sleep 600"
    sleep 3
    pane | grep -q "EXIT=" && fail "ended by itself: $shown"
    keys C-c
    wait_for "EXIT="
    pane | grep -qE "EXIT=(0|130)$" || fail "Ctrl-C did not end it cleanly: $shown"
    flock -u 9
  elif ! eval "$command" > "$log" 2>&1 < /dev/null; then
    cat "$log"
    fail "the README's command failed: $shown"
  fi
  ran=$((ran + 1))
done <<<"$commands"
[ "$ran" -ge 10 ] || fail "only $ran commands ran"
echo "PASS: $ran commands"
