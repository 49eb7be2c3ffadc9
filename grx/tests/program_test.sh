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

# Mock drafts: CSV through a pipe, shards merged into the single run's
# result, the same whatever the jobs, and the refusals' statuses.
league="--owners 8 --order S --requirements 2,4,4,2,1,1,2 --drafts 400 --seed 5"
"$GRX" simulate $league --jobs 3 >single.csv 2>err
check "simulate" 0 $?
has "simulate writes CSV to a pipe" single.csv "Player,Name,Position,Real Team,Drafts,Share,Average Pick,Std Dev,Earliest,Latest"
[ -s err ] && { echo "FAIL: simulate wrote to standard error off a terminal:" >&2; cat err >&2; failures=$((failures + 1)); }
"$GRX" simulate $league --jobs 1 >one.csv 2>err
cmp -s single.csv one.csv || { echo "FAIL: one job drafts otherwise than three" >&2; failures=$((failures + 1)); }
for k in 0 1 2; do
  "$GRX" simulate $league --shard $k/3 -o part$k.sums 2>err
  check "shard $k/3" 0 $?
done
"$GRX" simulate merge part2.sums part0.sums part1.sums >merged.csv 2>err
check "merge" 0 $?
cmp -s single.csv merged.csv || { echo "FAIL: the merged shards differ from the single run" >&2; failures=$((failures + 1)); }
"$GRX" simulate merge part0.sums part1.sums >out 2>err
check "merge with a shard missing" 1 $?
has "the missing shard is named" err "shards 2/3 are not among the parts given"
"$GRX" simulate merge part0.sums single.csv >out 2>err
check "merge of a CSV" 1 $?
has "the file and line are named" err "grx: single.csv:1: is not a file of partial sums"
"$GRX" simulate --owners 8 --order D --requirements 2,4,4,2,1,1,2 >out 2>err
check "designated order" 2 $?
has "designated order is refused" err "cannot be simulated"

[ "$failures" -eq 0 ] && echo "grx program: all checks passed"
[ "$failures" -eq 0 ]
