#!/bin/sh
# The long random-key run: a million keys (or the number given) for each of
# the four programs, under AddressSanitizer and UndefinedBehaviorSanitizer,
# the programs side by side.  Prints the keys, sessions and findings per
# program; the whole output of each is kept in the log folder it names.
#
#   stress/long_run.sh [keys-per-program] [build-folder]
#
# GRX_STRESS_SEED repeats an earlier run (the seed is printed).
# Exit status 1 when any program had a finding or a sanitizer report.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
keys=${1:-1000000}
build=${2:-$top/build-stress-long}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRX_SANITIZE=ON -DGRX_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target grx_random_keys >/dev/null

seed=${GRX_STRESS_SEED:-$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')}
logs=$build/long-run-$seed
mkdir -p "$logs"
echo "long random-key run: seed $seed, $keys keys per program, logs in $logs"

pids=""
for program in GRXMNU GRXEDIT GRXRPT GRXDRAFT; do
  (
    status=0
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      GRX_STRESS_SEED=$seed "$build/bin/grx_random_keys" --program $program --keys "$keys" \
      --max-failures 1000000 >"$logs/$program.log" 2>&1 || status=$?
    echo "$status" >"$logs/$program.status"
  ) &
  pids="$pids $!"
done
for pid in $pids; do wait "$pid"; done

failed=0
for program in GRXMNU GRXEDIT GRXRPT GRXDRAFT; do
  status=$(cat "$logs/$program.status")
  if [ "$status" = 2 ]; then
    echo "$program: not in this build"
    continue
  fi
  grep -a "^$program: " "$logs/$program.log" || echo "$program: ended without its summary (status $status)"
  grep -a "^  error shown" "$logs/$program.log" || true
  if [ "$status" != 0 ]; then
    failed=1
    # Each kind of finding once, with how often it came (numbers and names
    # of files and players made alike).
    grep -a -A8 "^FAILED" "$logs/$program.log" | grep -a "^  [A-Za-z0-9'.-]" |
      grep -av "^  the \|^  again\|^  error shown" |
      sed -e 's/"[^"]*"/"..."/g' -e 's/[^ ]*\.90F/X.90F/g' -e 's/[0-9][0-9]*/N/g' | sort | uniq -c | sort -rn |
      sed 's/^/    /' | head -20
    grep -a -m1 -A3 "ERROR: AddressSanitizer\|runtime error\|grx_random_keys: .* during" "$logs/$program.log" |
      sed 's/^/    /' || true
  fi
done
exit $failed
