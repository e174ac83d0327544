#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite; fails when no test ran, and when
# a test was skipped or is missing unless tests/allowed_skips.txt names it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# absolute, so that ctest (which runs in the build directory) writes its report where the skip check reads it
build="$(realpath -m "${VUV_BUILD_DIR:-$root/build}")"
export PYTHONDONTWRITEBYTECODE=1 # the Python tests import from the source tree: leave no caches there
unset VUVO_DATASET # the tests choose their data set themselves; a user's choice must not change the expected numbers
"$root/scripts/deps.sh"
"$root/scripts/configure.sh" "$build"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" --output-junit "$build/ctest-results.xml"
"$root/tests/check_skips.sh" "$build/ctest-results.xml"
