#!/usr/bin/env bash
# "The draft is complete" reaches the terminal only once every pick line is
# on the disk: the real GRXDRAFT runs an all-computer draft with a shim that
# notes, in order, the draft file's writes and syncs and the message shown.
#
# Needs tmux; GRXDRAFT names the program, SHIM the shim library,
# SAMPLE_DATA the sample league.
set -euo pipefail

: "${GRXDRAFT:?the grxdraft program}"
: "${SHIM:?the shim library}"
: "${SAMPLE_DATA:?the folder of the sample league}"
sock=grx-draftsync-$$
session=sync
source "$(dirname "$0")/../../tests/tmux_lib.sh"
source "$(dirname "$0")/new_draft.sh"
own_work_folder
cp "$SAMPLE_DATA/MASTER.GRX" "$SAMPLE_DATA/FOOTBALL.TEM" "$SAMPLE_DATA/KVTDRAFT.HLP" "$work/"
log=$work/order.log
on_fail() { echo "order:"; tr '\n' ' ' < "$log" 2>/dev/null; echo; }

start_session "cd '$work' && GRX_SYNC_LOG='$log' LD_PRELOAD='$SHIM' exec '$GRXDRAFT'"
new_computer_draft SYNCED s 4 01020201010101
wait_for "The draft is complete - hit a key to continue"

[ "$(tail -n +2 "$work/SYNCED.90F" | wc -l)" -eq 36 ] || fail "expected 36 pick lines"
grep -q shown "$log" || fail "the shim saw no message"
# Up to the first time the message is shown: the last note before it must
# be a sync, and no pick line may be written after that sync.
before=$(sed '/^shown$/,$d' "$log")
[ "$(echo "$before" | tail -n 1)" = synced ] || fail "the message was shown before the picks were synced"
echo "complete after sync: 1 passed, 0 failed"
