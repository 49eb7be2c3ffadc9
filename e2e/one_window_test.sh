#!/usr/bin/env bash
# One draft in one window, on the real terminal: a second GRXDRAFT on a
# draft another window is drafting says so and goes back to the naming
# screen, while other drafts go ahead; a second GRXEDIT on MASTER.GRX says
# so and goes back to the menu; grx import refuses a league a program is
# working on; and a window killed with kill -9 lets go of its draft at once.
# Usage: one_window_test.sh path/to/bin path/to/data
set -uo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
sock=grx-e2e-window-$$
session=a
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$data/KVTDRAFT.HLP" "$data/sample-players.csv" "$work/"
cp "$work/MASTER.GRX" "$work/MASTER.KEPT"

# Starts `program` in a session of its own, the program the pane's process.
window() {
  session=$1
  start_session "cd '$work' && exec '$bin/$2'"
}
name_draft() {
  wait_for "CONTEST MODE"; keys n
  wait_for "Enter a filename for this draft"; text "$1"; keys Enter
}
setup_shown="Use Switchback (123321), Forward (123123), or Designated order (S/F/D)"

# 1. Window a names TWO and goes on to its setup; window b is refused TWO,
# comes back to the naming screen, and goes ahead with ONE.
window a grxdraft
name_draft TWO
wait_for "$setup_shown"
draftPid=$(pane_pid)
window b grxdraft
name_draft TWO
wait_for "TWO is being drafted in another window - Hit any key to continue"
keys x
wait_for "Enter a filename for this draft"
text ONE; keys Enter
wait_for "$setup_shown"

# 2. grx import while the draft program runs: refused, the league as it was.
if (cd "$work" && "$bin/grx" import sample-players.csv --force) > "$work/import.out" 2> "$work/import.err"; then
  fail "grx import replaced a league GRXDRAFT is working on"
fi
grep -qF "GRXDRAFT or GRXEDIT is running on the league in this folder" "$work/import.err" ||
  fail "grx import did not say why: $(cat "$work/import.err")"
cmp -s "$work/MASTER.GRX" "$work/MASTER.KEPT" || fail "MASTER.GRX was changed"

# 3. Window a is killed: TWO is free again at once, and no lock is listed
# with the drafts.
kill -9 "$draftPid"
window c grxdraft
wait_for "CONTEST MODE"; keys n
wait_for "Enter a filename for this draft"
pane | grep -qi "lock" && fail "a lock file is listed as a draft"
text TWO; keys Enter
wait_for "$setup_shown"
pane | grep -qF "in another window" && fail "the killed window still held TWO"
# Windows b and c are closed with the drafts they hold: a closed window
# may leave its hidden lock file, which holds nothing.
t kill-session -t b
t kill-session -t c
sleep 0.3

# 4. Two editors: the second says MASTER.GRX is being changed and goes back
# to the menu program.
window d grxedit
wait_for "Select POSITION by moving the arrow"
window e grxedit
wait_for "MASTER.GRX is being changed in another window - Hit any key to continue"
keys x
wait_for "DRAFTING MENU"
keys Escape
session=d
keys Escape
wait_for "Are you finished making changes? (Y/N)"; keys y
wait_for "DRAFTING MENU"
keys Escape
sleep 0.3

# 5. Nothing runs now: the import goes ahead, and no lock file stays.
(cd "$work" && "$bin/grx" import sample-players.csv --force) > "$work/import.out" 2> "$work/import.err" ||
  fail "grx import was refused with nothing running: $(cat "$work/import.err")"
# Only the windows closed in their drafts left lock files; the editors,
# which ended as a user ends them, left none.
leftover=$(cd "$work" && ls -A | grep -F ".lock" | grep -vxF -e .ONE.90F.lock -e .TWO.90F.lock || true)
[ -z "$leftover" ] || fail "lock files left behind: $leftover"
window f grxdraft
wait_for "CONTEST MODE"; keys n
wait_for "Enter a filename for this draft"; text ONE; keys Enter
wait_for "$setup_shown"
pane | grep -qF "in another window" && fail "a closed window's lock file still held ONE"
echo "PASS: one draft and one master file in one window, import kept off a league in use"
