#!/bin/sh
# Installs what the draft kit needs, on Debian or Ubuntu, when it is
# missing, and says in one line per group what it installs.  What is needed
# depends on the work:
#   build    a C++ compiler, CMake, ncursesw, GoogleTest, Google Benchmark,
#            CLI11, libcsv, nlohmann-json and libqrencode
#   test     the build's, tmux (the whole-program and terminal tests run
#            the programs in it), and chromium with its WebDriver and
#            Python's selenium (the board's tests look at it in a browser)
#   spooler  the build's and CUPS (the print test runs a spooler of its own;
#            without it that one test is skipped)
#   fuzz     the build's, clang and its sanitizer and libFuzzer runtime
# Usage: tools/install-prerequisites.sh [build|test|spooler|fuzz]...   (default build)
set -eu

missing=""
summary=""
group_missing=""
need() { # need <package> <test command...>
  pkg=$1
  shift
  if ! "$@" >/dev/null 2>&1; then group_missing="$group_missing $pkg"; fi
}
# Ends a group: its missing packages join the list, with one line saying so.
group_done() { # group_done <what the group is for>
  if [ -n "$group_missing" ]; then
    missing="$missing$group_missing"
    summary="$summary$1:$group_missing
"
  fi
  group_missing=""
}

fuzzer_links() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null
}

for work in "${@:-build}"; do
  case $work in
    build|test|spooler|fuzz) ;;
    *) echo "usage: $0 [build|test|spooler|fuzz]..." >&2; exit 2 ;;
  esac
done

need g++ command -v g++
need cmake command -v cmake
need make command -v make
need pkg-config command -v pkg-config
need libncurses-dev pkg-config --exists ncursesw
need libgtest-dev test -e /usr/include/gtest/gtest.h
need libgmock-dev test -e /usr/include/gmock/gmock.h
need libbenchmark-dev test -e /usr/include/benchmark/benchmark.h
need libcli11-dev test -e /usr/include/CLI/CLI.hpp
need libcsv-dev test -e /usr/include/csv.h
need nlohmann-json3-dev test -e /usr/include/nlohmann/json.hpp
need libqrencode-dev test -e /usr/include/qrencode.h
group_done "Installing for the build"
for work in "${@:-build}"; do
  case $work in
    test)
      need tmux command -v tmux
      need chromium command -v chromium
      need chromium-driver command -v chromedriver
      need python3-selenium /usr/bin/python3 -c "import selenium"
      group_done "Installing for the tests"
      ;;
    spooler)
      need cups test -x /usr/sbin/cupsd
      need cups-client command -v lp
      group_done "Installing for the print spooler test"
      ;;
    fuzz)
      need clang command -v clang++
      need libclang-rt-14-dev fuzzer_links
      group_done "Installing for fuzzing"
      ;;
  esac
done

[ -z "$missing" ] && exit 0

printf '%s' "$summary"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Please install as root:$missing" >&2
  exit 1
fi
# apt's own output is kept out of sight unless it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# shellcheck disable=SC2086
if ! { $sudo apt-get update -qq &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o Dpkg::Use-Pty=0 $missing; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "Installing$missing failed (apt-get's last lines above)" >&2
  exit 1
fi
case " $* " in
  *" fuzz "*) fuzzer_links || { echo "clang++ still cannot link a libFuzzer target" >&2; exit 1; } ;;
esac
