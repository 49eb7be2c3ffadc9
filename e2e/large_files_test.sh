#!/usr/bin/env bash
# Files of any size on the real terminal: a file of 3 GB examined with the
# utilities' file view, and a help file of 3 GB behind F1 in GRXDRAFT, are
# shown from their start with the programs going on and no screen-save file
# left behind; and a print command that takes the start of a report and ends
# well is a failed print, the report kept and not offered for deletion.
# Usage: large_files_test.sh path/to/bin path/to/data
set -uo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
sock=grx-e2e-large-$$
session=g
source "$(dirname "$0")/../tests/tmux_lib.sh"
own_work_folder
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$work/"
truncate -s 3G "$work/HUGE.DAT" "$work/KVTDRAFT.HLP"

# 1. The utilities' file view: the first page of the 3 GB file, then Esc.
start_session "cd '$work' && '$bin/grxmnu'; echo EXIT=\$?; sleep 60"
wait_for "DRAFTING MENU"
keys Down Down Down Down; keys Space
wait_for "SYSTEM UTILITIES"
keys Down; keys Space
wait_for "What file do you want to examine?"; text HUGE.DAT; keys Enter
wait_for "Hit any key to continue"
keys Escape
wait_for "SYSTEM UTILITIES"
keys Escape
wait_for "DRAFTING MENU"
keys Escape
wait_for "EXIT=0"

# 2. F1 in GRXDRAFT over a 3 GB help file: its start, the words that say
# help stops there, and the question back as it was.
start_session "cd '$work' && '$bin/grxdraft'; echo EXIT=\$?; sleep 60"
wait_for "CONTEST MODE"
keys F1
wait_for "KVTDRAFT.HLP is longer than help shows (64 KB) - Hit any key to continue"
keys x
wait_for "CONTEST MODE"
[ -e "$work/GRXSCR.TMP" ] && fail "GRXSCR.TMP was left behind"
keys n
wait_for "Enter a filename for this draft"
keys Escape
wait_for "DRAFTING MENU"  # GRXDRAFT hands back to GRXMNU
keys Escape
wait_for "EXIT=0"

# 3. A print command that reads 100 bytes of a 2,512-byte report and ends
# well: the printer-error prompt with the reason, and no offer to delete.
for i in $(seq 1 31); do printf 'Line %02d %s\r\n' "$i" "$(printf '%.0s.' $(seq 1 70))"; done > "$work/A.RPT"
cp "$work/A.RPT" "$work/A.KEPT"
start_session "cd '$work' && GRX_PRINTER='|head -c 100 > printed' '$bin/grxmnu'; echo EXIT=\$?; sleep 60"
wait_for "DRAFTING MENU"
keys Down Down Down
wait_for "►PRINT reports that were filed"; keys Space
wait_for "What file do you want to print?"; text A.RPT; keys Enter
wait_for "Add more files to queue (Y/N)?"; keys n
wait_for "Press a key when printer is ready"; keys Space
wait_for "Hardware error detected! Press any key when ready, or Esc to give up the job"
pane | grep -qF "The print command ended before it had read the whole job" || fail "the reason is not shown"
keys Escape
wait_for "►PRINT reports that were filed"
pane | grep -qF "Want to delete" && fail "a report printed in part was offered for deletion"
cmp -s "$work/A.RPT" "$work/A.KEPT" || fail "the report was changed"
keys Escape
wait_for "EXIT=0"
echo "PASS: files of 3 GB are shown from their start, and a print command that ends early is a failed print"
