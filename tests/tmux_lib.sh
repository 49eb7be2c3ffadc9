# Helpers for driving a real program in a detached 80 x 25 tmux, sourced by
# the end-to-end tests.  The caller sets `sock` (its own tmux server) and
# `session`, and may define `on_fail` to add what a failure should show.
t() { tmux -L "$sock" "$@"; }
pane() { t capture-pane -p -t "$session" 2>/dev/null; }
fail() {
  echo "FAIL: $*"
  if declare -F on_fail >/dev/null; then on_fail; fi
  pane
  exit 1
}
# Waits up to `tenths` tenths of a second (default 50) for `text` in the pane.
wait_for() {
  local tries=$(( ${2:-50} * 5 ))
  for ((i = 0; i < tries; i++)); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.02
  done
  fail "never showed: $1"
}
keys() { t send-keys -t "$session" "$@"; }
text() { t send-keys -t "$session" -l "$1"; }
# Starts `command` in a fresh session of the test's own server.
# Killing the last session ends the server, and a new session started while
# it is still going away can fail; so the start is tried a few times.
start_session() {
  t kill-session -t "$session" 2>/dev/null || true
  local tries=0
  until t new-session -d -s "$session" -x 80 -y 25 "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "tmux would not start"
    sleep 0.05
  done
  t set-option -t "$session" status off >/dev/null
}
pane_pid() { t display-message -p -t "$session" '#{pane_pid}'; }
# A fresh folder in `work` for the test, removed with the test's tmux
# server however the test ends.
own_work_folder() {
  work=$(mktemp -d)
  trap 't kill-server 2>/dev/null; rm -rf "$work"' EXIT
}
