#!/bin/sh
# Runs the real grxmnu and the terminal demo in a detached 80 x 25 tmux under
# each of xterm-256color, screen-256color, tmux-256color, linux, vt220 and
# vt100 and checks, per terminal: the menu's text; its colours, or reverse
# video where the terminal has none; the box characters, or their ASCII stand-ins under a locale that
# is not UTF-8; every function key F1-F12 arriving; and the terminal given
# back as it was (same stty settings, cursor shown) after a normal end, after
# Ctrl-C, after SIGTERM and after a crash (SIGSEGV, SIGABRT).
# A terminal without a terminfo entry on this machine is skipped.
# Usage: terminals_test.sh path/to/grxmnu path/to/grx_terminal_demo path/to/data
set -u
menu=$(realpath "$1")
demo=$(realpath "$2")
data=$(realpath "$3")
sock=grx-e2e-terms-$$
work=$(mktemp -d)
esc=$(printf '\033')
term=""
t() { tmux -L "$sock" -f "$work/tmux.conf" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() {
  echo "FAIL [$term]: $*"
  t capture-pane -p -t c 2>/dev/null
  exit 1
}
pane() { t capture-pane -p -t c; }
wait_for() {
  i=0
  while [ $i -lt 150 ]; do
    pane | grep -q -- "$1" && return 0
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}
wait_file() {
  i=0
  while [ $i -lt 150 ]; do
    [ -s "$1" ] && return 0
    sleep 0.02
    i=$((i + 1))
  done
  return 1
}

# The pane runs this: the terminal settings before and after the program,
# the program's pid and its exit status; then it stays open for the checks.
cat > "$work/run.sh" <<'SCRIPT'
#!/bin/sh
cd "$1" || exit 1
# Ctrl-C reaches the whole foreground group: the shell waits it out (a
# handler, not an ignore, so that the program starts with the default).
trap true INT
stty -a > before
LANG=$2 LC_ALL=$2 sh -c 'echo $$ > pid; exec "$0"' "$3"
echo $? > status
stty -a > after
exec sleep 60
SCRIPT
chmod +x "$work/run.sh"

# Starts `program` in a fresh session under `locale`, in a fresh folder.
start() { # start <case> <locale> <program>
  t kill-session -t c 2>/dev/null
  dir=$work/$term-$1
  mkdir -p "$dir"
  cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$dir/"
  t new-session -d -s c -x 80 -y 25 "$work/run.sh '$dir' '$2' '$3'" || fail "tmux would not start"
}

# The program ended with `status`, and the terminal is as it was.
check_given_back() { # check_given_back <case> <status>
  wait_file "$dir/status" || fail "$1: the program did not end"
  got=$(cat "$dir/status")
  [ "$got" = "$2" ] || fail "$1: exit status $got, not $2"
  sleep 0.1
  cmp -s "$dir/before" "$dir/after" || fail "$1: terminal settings differ afterwards: $(diff "$dir/before" "$dir/after" | tr '\n' ' ')"
  [ "$(t display-message -p -t c '#{cursor_flag}')" = 1 ] || fail "$1: the cursor is left hidden"
}

# Ends the program by the signal `sig` and checks the terminal.
check_signal() { # check_signal <sig> <status>
  start "$1" C.UTF-8 "$menu"
  wait_for "DRAFTING MENU" || fail "$1: the menu did not appear"
  wait_file "$dir/pid" || fail "$1: no pid"
  kill -"$1" "$(cat "$dir/pid")"
  check_given_back "$1" "$2"
}

check_terminal() {
  printf 'set -g default-terminal %s\nset -g status off\n' "$term" > "$work/tmux.conf"

  # The menu, its box characters and its colours.
  start normal C.UTF-8 "$menu"
  wait_for "DRAFTING MENU" || fail "the menu did not appear"
  wait_for "Use F1 for help" || fail "no message line"
  pane | grep -q "╔══════════════════════════════╗" || fail "no box characters"
  pane | grep -q "║►CHANGE player data" || fail "no pointer on the first entry"
  pane | grep -q -e '\$<' -e "$esc" && fail "terminal control text shows on the screen"
  coloured=$(t capture-pane -e -p -t c | grep -Ec "$esc\\[([0-9;]*;)?(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38;5;[0-9]+|48;5;[0-9]+)m")
  reverse=$(t capture-pane -e -p -t c | grep 'Use F1 for help' | grep -Ec "$esc\\[([0-9;]*;)?7m.*Use F1")
  if [ "$colors" -gt 0 ]; then
    [ "$coloured" -gt 0 ] || fail "no colours on a terminal with $colors colours"
    t capture-pane -e -p -t c | grep -Eq "($esc\\[([0-9;]*;)?7m|47m|107m).*Use F1 for help" ||
      fail "the message line is not black on white"
  else
    [ "$coloured" -eq 0 ] || fail "colours sent to a monochrome terminal"
    [ "$reverse" -eq 1 ] || fail "the message line is not in reverse video"
  fi
  t send-keys -t c Down
  wait_for "║►DRAFT fantasy teams" || fail "Down did not move the pointer"
  t send-keys -t c Escape
  check_given_back "normal end" 0
  pane | grep -q "SO LONG FOR NOW" || fail "no goodbye"

  # A locale that is not UTF-8: ASCII stand-ins for the box and pointer.
  start ascii C "$menu"
  wait_for "DRAFTING MENU" || fail "C locale: the menu did not appear"
  pane | grep -q "+==============================+" || fail "C locale: no ASCII box"
  pane | grep -q "|>CHANGE player data" || fail "C locale: no ASCII pointer"
  pane | grep -q "[╔║►]" && fail "C locale: UTF-8 characters sent"
  t send-keys -t c Escape
  check_given_back "C locale end" 0

  # Every function key arrives as its extended key (0 and scan code 59-68,
  # and 133-134 for F11 and F12).
  start keys C.UTF-8 "$demo"
  wait_for "Press keys; Esc ends" || fail "the key demo did not start"
  n=1
  while [ $n -le 12 ]; do
    code=$((58 + n))
    [ $n -gt 10 ] && code=$((122 + n))
    t send-keys -t c "F$n"
    wait_for "key 0+$code *\$" || fail "F$n did not arrive as 0+$code"
    wait_for "keys read: $n\$" || fail "F$n arrived as more than one key"
    n=$((n + 1))
  done
  t send-keys -t c Escape
  check_given_back "key demo end" 0

  start ctrl-c C.UTF-8 "$menu"
  wait_for "DRAFTING MENU" || fail "Ctrl-C: the menu did not appear"
  t send-keys -t c C-c
  check_given_back "Ctrl-C" 130

  check_signal TERM 143
  check_signal SEGV "$segv_status"
  check_signal ABRT 134
  echo "$term: screen, $( [ "$colors" -gt 0 ] && echo "$colors colours" || echo "reverse video"), box and ASCII box, F1-F12, sane after end, Ctrl-C, SIGTERM, SIGSEGV, SIGABRT"
}

# Under AddressSanitizer the program's handler passes a SIGSEGV on to the
# sanitizer's, which reports it and exits (1) or aborts (134).
segv_status=139
if grep -qa __asan_init "$menu"; then
  case "${ASAN_OPTIONS:-}" in
    *abort_on_error=1*) segv_status=134 ;;
    *) segv_status=1 ;;
  esac
fi

covered=0
skipped=""
for term in xterm-256color screen-256color tmux-256color linux vt220 vt100; do
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "SKIP $term: no terminfo entry on this machine"
    skipped="$skipped $term"
    continue
  fi
  colors=$(TERM=$term tput colors 2>/dev/null || echo 0)
  [ "$colors" -lt 0 ] && colors=0
  check_terminal
  t kill-server 2>/dev/null
  covered=$((covered + 1))
done
[ $covered -gt 0 ] || { echo "SKIP: no terminal could be tested"; exit 77; }
echo "PASS: $covered terminals covered${skipped:+, skipped:$skipped}"
