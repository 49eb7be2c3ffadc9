#!/bin/sh
# Installs what the draft kit needs, on Debian or Ubuntu, when it is
# missing, and says what it installs.  What is needed depends on the work:
#   build  a C++ compiler, CMake, ncursesw, GoogleTest, Google Benchmark
#   test   the build's, tmux (the end-to-end tests run the programs in it)
#          and CUPS (the print test runs a spooler of its own)
#   fuzz   the build's, clang and its sanitizer and libFuzzer runtime
# Usage: tools/install-prerequisites.sh [build|test|fuzz]...   (default build)
set -eu

missing=""
need() { # need <package> <test command...>
  pkg=$1
  shift
  if ! "$@" >/dev/null 2>&1; then missing="$missing $pkg"; fi
}

fuzzer_links() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null
}

need g++ command -v g++
need cmake command -v cmake
need make command -v make
need pkg-config command -v pkg-config
need libncurses-dev pkg-config --exists ncursesw
need libgtest-dev test -e /usr/include/gtest/gtest.h
need libgmock-dev test -e /usr/include/gmock/gmock.h
need libbenchmark-dev test -e /usr/include/benchmark/benchmark.h
for work in "${@:-build}"; do
  case $work in
    build) ;;
    test)
      need tmux command -v tmux
      need cups test -x /usr/sbin/cupsd
      need cups-client command -v lp
      need cups-bsd command -v lpr
      ;;
    fuzz)
      need clang command -v clang++
      need libclang-rt-14-dev fuzzer_links
      ;;
    *) echo "usage: $0 [build|test|fuzz]..." >&2; exit 2 ;;
  esac
done

[ -z "$missing" ] && exit 0

echo "Installing what this machine lacks:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Please install as root:$missing" >&2
  exit 1
fi
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
case " $* " in
  *" fuzz "*) fuzzer_links || { echo "clang++ still cannot link a libFuzzer target" >&2; exit 1; } ;;
esac
