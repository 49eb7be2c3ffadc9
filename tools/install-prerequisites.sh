#!/bin/sh
# Installs what building and testing the draft kit needs, on Debian or
# Ubuntu, when it is missing: a C++ compiler, CMake, ncursesw, GoogleTest,
# Google Benchmark, tmux (the end-to-end tests run the programs in it) and
# CUPS (the print test runs a spooler of its own).
set -eu

missing=""
need() { # need <package> <test command...>
  pkg=$1
  shift
  if ! "$@" >/dev/null 2>&1; then missing="$missing $pkg"; fi
}

need g++ command -v g++
need cmake command -v cmake
need make command -v make
need pkg-config command -v pkg-config
need libncurses-dev pkg-config --exists ncursesw
need libgtest-dev test -e /usr/include/gtest/gtest.h
need libgmock-dev test -e /usr/include/gmock/gmock.h
need libbenchmark-dev test -e /usr/include/benchmark/benchmark.h
need tmux command -v tmux
need cups test -x /usr/sbin/cupsd
need cups-client command -v lp
need cups-bsd command -v lpr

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
