#!/bin/sh
# The real grx program: exit statuses, messages on standard error, files
# written into the current folder only when asked, and a failing standard
# output reported as a failure.
#   GRX=build/bin/grx SAMPLE_DATA=data sh grx/tests/program_test.sh
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() { # check <what> <expected status> <actual status>
  if [ "$2" -ne "$3" ]; then echo "FAIL: $1: exit $3, expected $2" >&2; failures=$((failures + 1)); fi
}
has() { # has <what> <file> <text>
  if ! grep -qF -- "$3" "$2"; then echo "FAIL: $1: no \"$3\" in:" >&2; cat "$2" >&2; failures=$((failures + 1)); fi
}

"$GRX" import "$SAMPLE_DATA/sample-players.csv" "$SAMPLE_DATA/sample-teams.csv" >out 2>err
check "import of the sample" 0 $?
has "import says what it wrote" out "MASTER.GRX (204 players"
[ "$(wc -c <MASTER.GRX)" -eq $((204 * 82)) ] || { echo "FAIL: MASTER.GRX is not 204 records" >&2; failures=$((failures + 1)); }

cp MASTER.GRX before
"$GRX" import "$SAMPLE_DATA/sample-players.csv" >out 2>err
check "import over an existing league" 1 $?
has "the refusal names the file" err "grx: FOOTBALL.TEM: is already here"
cmp -s MASTER.GRX before || { echo "FAIL: MASTER.GRX changed without --force" >&2; failures=$((failures + 1)); }

printf 'Player,Pos,Team\nA One,QB,RVT\nB Two,LB,RVT\n' >bad.csv
mkdir sub && cd sub
"$GRX" import ../bad.csv >out 2>err
check "bad data" 1 $?
has "bad data names file and line" err "grx: ../bad.csv:3: unknown position \"LB\""
[ "$(ls)" = "err
out" ] || { echo "FAIL: a refused import wrote files: $(ls)" >&2; failures=$((failures + 1)); }
cd ..

"$GRX" >out 2>err
check "no command" 2 $?
has "no command shows the usage" err "Usage: grx"
"$GRX" export --ranking 9 X >out 2>err
check "ranking out of range" 2 $?
"$GRX" import --help >out 2>err
check "help" 0 $?
has "help has an example" out "Example:"

# Two owners, one round: the first two players.
printf ' 2S 11111111111111111 1 0 0 0 0 0 0\r\n' >TWO.90F
head -2 MASTER.GRX | cut -c11-30 | awk '{ printf " %d   %-20sQB RVT  %d\r\n", NR, $0, NR }' >>TWO.90F
"$GRX" export TWO >picks.csv 2>err
check "export of picks" 0 $?
[ "$(wc -l <picks.csv)" -eq 3 ] || { echo "FAIL: picks.csv is not a header and two picks" >&2; failures=$((failures + 1)); }
if [ -w /dev/full ]; then
  "$GRX" export TWO >/dev/full 2>err
  check "standard output that cannot be written" 1 $?
  has "the failed output is said" err "standard output"
fi

[ "$failures" -eq 0 ] && echo "grx program: all checks passed"
[ "$failures" -eq 0 ]
