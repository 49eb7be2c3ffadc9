#!/usr/bin/env bash
# Prints through a real CUPS spooler by the default printer path (GRX_PRINTER
# unset, so the text goes to "lp"): a private cupsd with its own folders and
# socket, and a raw queue whose device is a file.  A ranking report is made
# by the real GRXDRAFT (an all-computer draft) and GRXRPT (filed on disk),
# then printed from GRXMNU's print queue: it must arrive in the device file
# whole, every line with its CR LF, the form feeds inside it and the one the
# print queue adds at the end.  Printed again with the spooler stopped, the
# print queue must show its printer-error message; the spooler started again,
# a key must bring the report out whole once more.
# Skips (exit 77) when cupsd or lp is missing.
# Usage: print_spooler_test.sh path/to/bin path/to/data
set -uo pipefail
bin=$(realpath "$1")
data=$(realpath "$2")
for tool in cupsd lpadmin lp lpstat; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
    echo "SKIP: $tool is not installed; tools/install-prerequisites.sh spooler installs CUPS"
    exit 77
  fi
done
PATH=$PATH:/usr/sbin
sock=grx-e2e-cups-$$
session=p
work=$(mktemp -d)
spool=$work/cups
cupsd_pid=""
source "$(dirname "$0")/../tests/tmux_lib.sh"
stop_spooler() {
  [ -n "$cupsd_pid" ] || return 0
  kill "$cupsd_pid" 2>/dev/null
  wait "$cupsd_pid" 2>/dev/null
  cupsd_pid=""
}
cleanup() { t kill-server 2>/dev/null; stop_spooler; rm -rf "$work"; }
trap cleanup EXIT
on_fail() { [ -f "$spool/log/error_log" ] && tail -5 "$spool/log/error_log"; }

# The spooler: its own folders, a socket instead of a port, and a backend
# folder of its own whose one backend appends each job to the file its URI
# names (the stock file: device takes no jobs from a raw queue on this
# CUPS).  The filters and helpers are the system's.
mkdir -p "$spool"/{spool,cache,state,log,tmp,bin/backend}
chmod 0777 "$spool/tmp"
for part in filter daemon cgi-bin driver monitor notifier; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$spool/bin/$part"
done
cat > "$spool/bin/backend/grxfile" <<'BACKEND'
#!/bin/sh
# No arguments: what device discovery asks.  Otherwise job id, user, title,
# copies, options and the file (standard input when none).
[ $# -eq 0 ] && { echo 'direct grxfile "Unknown" "A file"'; exit 0; }
out=${DEVICE_URI#grxfile:}
if [ -n "${6:-}" ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
BACKEND
# Not readable by others: cupsd runs it as root, able to write anywhere.
chmod 0700 "$spool/bin/backend/grxfile"
cat > "$spool/cups-files.conf" <<CONF
ServerRoot $spool
ServerBin $spool/bin
RequestRoot $spool/spool
CacheDir $spool/cache
StateDir $spool/state
TempDir $spool/tmp
ErrorLog $spool/log/error_log
AccessLog $spool/log/access_log
PageLog $spool/log/page_log
CONF
cat > "$spool/cupsd.conf" <<CONF
Listen $spool/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
export CUPS_SERVER=$spool/cups.sock HOME=$work
unset PRINTER LPDEST GRX_PRINTER

start_spooler() {
  cupsd -f -c "$spool/cupsd.conf" -s "$spool/cups-files.conf" >/dev/null 2>&1 &
  cupsd_pid=$!
  for _ in $(seq 1 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.05
  done
  fail "cupsd did not start"
}
start_spooler
device=$work/printer.out
: > "$device"
lpadmin -p grxtest -E -v "grxfile:$device" -m raw 2>/dev/null || fail "lpadmin could not make the queue"
lpadmin -d grxtest || fail "lpadmin could not make the queue the default"

# The league, and the programs beside each other as they are installed.
cp "$data/FOOTBALL.TEM" "$data/MASTER.GRX" "$data/KVT.HLP" "$data/KVTDRAFT.HLP" "$work/"
start_session "cd '$work' && '$bin/grxdraft'; echo EXIT=\$?; sleep 60"

# An all-computer draft of two owners, one QB, RB and WR each.
wait_for "CONTEST MODE"; keys n
wait_for "Enter a filename for this draft"; text LEAGUE; keys Enter
wait_for "(S/F/D)"; keys f
wait_for "How many owners"; text 2; keys Enter
wait_for "How many owners are human"; text 0; keys Enter
wait_for "Is all this information correct"; keys y
wait_for "Position Requirements"; text 01010100000000; keys Enter
wait_for "Is all this information correct"; keys y
wait_for "The draft is complete - hit a key"; keys Space
wait_for "Direct output to Screen, Printer, or File"; keys Escape

# GRXMNU, then GRXRPT: the total-points ranking filed as RANKING.RPT.
wait_for "DRAFTING MENU"; keys Down Down Space
wait_for "Enter a filename for this particular draft"; text LEAGUE; keys Enter
wait_for "Methods available for player rankings"; keys Space
wait_for "Direct output to Screen, Printer, or File"; keys f
wait_for "Enter the name of the file for output"; text RANKING.RPT; keys Enter
wait_for "REPORT COMPLETE"; keys Space
wait_for "Methods available for player rankings"; keys Escape
wait_for "DRAFTING MENU"
[ -s "$work/RANKING.RPT" ] || fail "GRXRPT filed no report"
grep -q $'^\f\r$' "$work/RANKING.RPT" || fail "the report holds no form feed line"

# What the printer must receive: every line (each under 80 characters) with
# CR LF, then the form feed of the end of the job.
expected=$work/expected
{ tr -d '\r' < "$work/RANKING.RPT" | sed 's/$/\r/'; printf '\f'; } > "$expected"
awk 'length($0) >= 81 { bad = 1 } END { exit bad }' "$work/RANKING.RPT" ||
  fail "a report line of 80 characters or more: the expected text would differ"

# Waits until the spooler has no job left and the device holds `bytes`.
wait_printed() {
  for _ in $(seq 1 100); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(stat -c %s "$device")" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "the job did not reach the device: $(stat -c %s "$device") of $1 bytes"
}

print_report() {
  keys Down Down Down
  wait_for "►PRINT reports that were filed"; keys Space
  wait_for "What file do you want to print?"; text RANKING.RPT; keys Enter
  wait_for "Add more files to queue (Y/N)?"; keys n
  wait_for "Press a key when printer is ready"; keys Space
}
finish_queue() {
  wait_for "Want to delete this(these) file(s) (N/Y)"; keys n
  wait_for "DRAFTING MENU"
  keys Up Up Up
  wait_for "►CHANGE player data"
}

# 1. Through the spooler: the report arrives whole.
print_report
finish_queue
wait_printed "$(stat -c %s "$expected")"
cmp "$device" "$expected" || fail "the printed report differs from the filed one"
forms=$(tr -cd '\f' < "$device" | wc -c)
echo "printed through the spooler: $(stat -c %s "$device") bytes, $forms form feeds"

# 2. The spooler stopped: the print queue says so and waits for a key; with
# the spooler started again, that key brings the report out whole.
stop_spooler
: > "$device"
print_report
wait_for "Hardware error detected! Press any key when ready, or Esc to give up the job"
[ -s "$device" ] && fail "something was printed with the spooler stopped"
start_spooler
keys Space
finish_queue
wait_printed "$(stat -c %s "$expected")"
cmp "$device" "$expected" || fail "after the printer error the report did not arrive whole ($(stat -c %s "$device") of $(stat -c %s "$expected") bytes)"

keys Escape
wait_for "EXIT=0"
pane | grep -qF "SO LONG FOR NOW" || fail "the menu program did not say goodbye"
echo "PASS: a $(stat -c %s "$expected")-byte report with $forms form feeds printed whole through cupsd, and again after the printer-error recovery"
