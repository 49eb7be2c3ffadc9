#!/usr/bin/env bash
# The printer-error prompt on the real terminal: GRXMNU's print queue with a
# print command that fails at once (`|false`) and one that takes nothing
# (`|sleep 100`), and GRXDRAFT's review by round sent to the failing command.
# Esc at the prompt must abandon the job each time and leave the program
# working, the queued report kept; with the command that takes nothing, an
# Esc typed while it waits must bring the prompt well before the time-out.
# Usage: printer_error_test.sh path/to/bin path/to/data
set -uo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
sock=grx-e2e-printer-$$
session=p
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$data/KVTDRAFT.HLP" "$work/"
printf 'first line\r\nsecond line\r\n' > "$work/A.RPT"
prompt="Hardware error detected! Press any key when ready, or Esc to give up the job"

print_a() {
  keys Down Down Down
  wait_for "►PRINT reports that were filed"; keys Space
  wait_for "What file do you want to print?"; text A.RPT; keys Enter
  wait_for "Add more files to queue (Y/N)?"; keys n
  wait_for "Press a key when printer is ready"; keys Space
}

# 1. A command that fails: the prompt, and Esc gets out to the main menu.
start_session "cd '$work' && GRX_PRINTER='|false' '$bin/grxmnu'; echo EXIT=\$?; sleep 60"
wait_for "DRAFTING MENU"
print_a
wait_for "$prompt"
keys Escape
wait_for "►PRINT reports that were filed"
pane | grep -qF "Want to delete" && fail "the delete question offered a report that was not printed"
[ -f "$work/A.RPT" ] || fail "the report was deleted"
keys Escape
wait_for "EXIT=0"

# 2. A command that takes nothing: Esc while it waits brings the prompt and
# answers it, long before the 30 s time-out.
start_session "cd '$work' && GRX_PRINTER='|sleep 100' '$bin/grxmnu'; echo EXIT=\$?; sleep 60"
wait_for "DRAFTING MENU"
print_a
wait_for "Printing file: A.RPT"
keys Escape
wait_for "►PRINT reports that were filed" 100
keys Escape
wait_for "EXIT=0"

# 3. GRXDRAFT: F4 to the failing command; Esc at the prompt, and the turn is back.
start_session "cd '$work' && GRX_PRINTER='|cat > /dev/null; echo lp: Error - No default destination. >&2; exit 1' '$bin/grxdraft'; echo EXIT=\$?; sleep 60"
wait_for "CONTEST MODE"; keys y
wait_for "Enter a filename for this draft"; text PRT; keys Enter
wait_for "F4-by Round"; keys F4
wait_for "Direct output to Screen, Printer, or File"; keys p
wait_for "Make sure your printer is on"; keys Space
wait_for "Hit any key to continue"; keys Space
wait_for "$prompt"
pane | grep -qF "lp: Error - No default destination." || fail "the reason is not shown above the prompt"
keys Escape
wait_for "Select next pick by POSITION"
pane | grep -qF "Press any key to return to the main menu" && fail "the error handler ended the draft"
echo "PASS: Esc at the printer-error prompt abandons the job in the print queue and in a draft"
