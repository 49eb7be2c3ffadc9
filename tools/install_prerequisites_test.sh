#!/bin/sh
# tools/install-prerequisites.sh on a machine that lacks every command: the
# search path holds only a recording apt-get and the few tools the script
# itself runs, so every package found by a command is missing (those found
# by a header depend on the machine).  Each group must name what it
# installs on one line, the tests must not pull in the print spooler, apt's
# own chatter must stay out of sight, and a failing apt must be reported.
# Usage: install_prerequisites_test.sh path/to/install-prerequisites.sh
set -u
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

stubs=$work/bin
mkdir -p "$stubs"
for tool in mktemp tail rm cat; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
cat > "$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >> "$APT_LOG"
echo "Selecting previously unselected package chatter."
if [ -n "${APT_FAIL:-}" ]; then echo "E: Unable to locate package $*"; exit 100; fi
exit 0
STUB
printf '#!/bin/sh\necho 0\n' > "$stubs/id"
chmod +x "$stubs/apt-get" "$stubs/id"

# run <name> <groups...>: the script's output in $work/<name>.out, apt's
# calls in $work/<name>.apt, its exit status in $status.
run() {
  name=$1
  shift
  : > "$work/$name.apt"
  APT_LOG=$work/$name.apt PATH=$stubs /bin/sh "$script" "$@" > "$work/$name.out" 2>&1
  status=$?
}
line_of() { grep "^$2:" "$work/$1.out"; }

run tests test
[ "$status" -eq 0 ] || fail "test: exit status $status: $(cat "$work/tests.out")"
line_of tests "Installing for the build" | grep -qw "g++" || fail "test: no build line naming g++: $(cat "$work/tests.out")"
case "$(line_of tests "Installing for the tests")" in
  "Installing for the tests: tmux chromium chromium-driver"*) ;;
  *) fail "test: the tests' line is not tmux and the browser: $(cat "$work/tests.out")" ;;
esac
grep -q cups "$work/tests.out" "$work/tests.apt" && fail "test: the print spooler is installed for the tests"
grep -q "chatter" "$work/tests.out" && fail "test: apt's own output was shown"
[ "$(grep -c '^install ' "$work/tests.apt")" -eq 1 ] || fail "test: not one apt-get install: $(cat "$work/tests.apt")"
grep '^install ' "$work/tests.apt" | grep -q -- "-qq" || fail "test: apt-get install is not quiet"
grep '^install ' "$work/tests.apt" | grep -qw tmux || fail "test: tmux was not installed"
others=$(grep -v -e '^Installing for the build: ' -e '^Installing for the tests: ' "$work/tests.out")
[ -z "$others" ] || fail "test: more than one line a group: $others"

run spooler spooler
[ "$status" -eq 0 ] || fail "spooler: exit status $status"
line_of spooler "Installing for the print spooler test" | grep -qw cups-client ||
  fail "spooler: no spooler line naming cups-client: $(cat "$work/spooler.out")"
grep -qw tmux "$work/spooler.apt" && fail "spooler: the tests' tmux installed for the spooler alone"

APT_FAIL=1 run failing test
[ "$status" -ne 0 ] || fail "a failing apt-get was reported as success"
grep -q "E: Unable to locate package" "$work/failing.out" || fail "apt-get's error was not shown"
grep -q "failed" "$work/failing.out" || fail "the failure was not said"

run wrong tests
[ "$status" -eq 2 ] || fail "an unknown group gave exit status $status, not 2"
[ -s "$work/wrong.apt" ] && fail "an unknown group still ran apt-get"

echo "PASS: one line a group, no spooler for the tests, quiet apt, failures shown"
