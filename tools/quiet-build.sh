#!/usr/bin/env bash
# `cmake --build` that says only what it does: the lines that say a target
# was already built, that a directory is entered or left, or that
# dependencies were gathered are left out, so a build with nothing to do
# prints nothing.  What the compiler says, and every line of a failure,
# comes through.  The build's exit status is the script's.
# Usage: tools/quiet-build.sh BUILD_DIR [cmake --build options...]
set -uo pipefail
build=$1
shift
cmake --build "$build" "$@" 2>&1 |
  grep -v -E '^\[ *[0-9]+%\] Built target |^g?make(\[[0-9]+\])?: (Entering|Leaving) directory |^Consolidate compiler generated dependencies of target '
status=${PIPESTATUS[0]}
exit "$status"
