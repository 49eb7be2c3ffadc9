#!/usr/bin/env bash
# The test runner behind `make test`, on a small project of its own: a line
# per group, a failing test's output whole, and a summary naming the test
# that failed and the skipped one with the reason it gave.
# Usage: run_tests_test.sh path/to/run-tests.py
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "--- the runner said:"; cat "$work/out"; exit 1; }

mkdir -p "$work/src/alpha" "$work/src/beta" "$work/src/gamma"
cat > "$work/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(runner_check NONE)
enable_testing()
add_subdirectory(alpha)
add_subdirectory(beta)
add_subdirectory(gamma)
EOF
echo 'add_test(NAME alpha_one COMMAND true)
add_test(NAME alpha_two COMMAND sh -c "echo quiet")' > "$work/src/alpha/CMakeLists.txt"
# 3000 lines of output: ctest alone would cut them short.
echo 'add_test(NAME beta_breaks COMMAND sh -c "echo FIRST-LINE; seq 1 2998; echo LAST-LINE; exit 3")' \
  > "$work/src/beta/CMakeLists.txt"
echo 'add_test(NAME gamma_skips COMMAND sh -c "echo SKIP: no frobnicator here; exit 77")
set_tests_properties(gamma_skips PROPERTIES SKIP_RETURN_CODE 77)' > "$work/src/gamma/CMakeLists.txt"
cmake -S "$work/src" -B "$work/build" > "$work/configure" 2>&1 || { cat "$work/configure"; echo "FAIL: the project would not configure"; exit 1; }

"$runner" "$work/build" 2 > "$work/out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a failing test should give status 1, not $status"
grep -qx "  alpha  2 passed" "$work/out" || fail "no line for the group alpha"
grep -qx "  beta   0 passed, 1 failed" "$work/out" || fail "no line for the group beta"
grep -qx "  gamma  0 passed, 1 skipped" "$work/out" || fail "no line for the group gamma"
grep -q "^FAILED beta: beta_breaks" "$work/out" || fail "the failure is not named as it happens"
first=$(grep -n "^FIRST-LINE$" "$work/out" | cut -d: -f1)
last=$(grep -n "^LAST-LINE$" "$work/out" | cut -d: -f1)
[ -n "$first" ] && [ -n "$last" ] && [ $((last - first)) -eq 2999 ] || fail "the failing test's output is not whole"
grep -qx "2 of 4 tests passed, 1 failed, 1 skipped ([0-9]* s)" "$work/out" || fail "no summary"
grep -qx "  failed:  beta_breaks (Failed)" "$work/out" || fail "the summary does not name the failed test"
grep -qx "  skipped: gamma_skips: SKIP: no frobnicator here" "$work/out" || fail "the summary does not say why the test was skipped"
grep -q "Test #\|tests passed, 1 tests failed\|Start " "$work/out" && fail "ctest's own lines came through"
[ "$(grep -v '^[0-9]*$' "$work/out" | wc -l)" -le 10 ] || fail "more than the group lines, the failure and the summary"

# Without the failing test everything passes: status 0.
sed -i '/add_subdirectory(beta)/d' "$work/src/CMakeLists.txt"
cmake -S "$work/src" -B "$work/build" > "$work/configure" 2>&1
"$runner" "$work/build" 2 > "$work/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "with nothing failing the status should be 0, not $status"
grep -qx "2 of 3 tests passed, 0 failed, 1 skipped ([0-9]* s)" "$work/out" || fail "no summary of the passing run"
echo PASS
