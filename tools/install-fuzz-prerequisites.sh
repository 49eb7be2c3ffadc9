#!/bin/sh
# Installs what the fuzz targets (fuzz/run.sh) need beyond the ordinary
# build, on Debian or Ubuntu, when it is missing: clang and its sanitizer
# and libFuzzer runtime.
set -eu

fuzzer_links() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null
}

missing=""
command -v clang++ >/dev/null 2>&1 || missing="$missing clang"
if [ -n "$missing" ] || ! fuzzer_links >/dev/null 2>&1; then missing="$missing libclang-rt-14-dev"; fi

[ -z "$missing" ] && exit 0

echo "Installing what fuzzing needs:$missing"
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
fuzzer_links || { echo "clang++ still cannot link a libFuzzer target" >&2; exit 1; }
