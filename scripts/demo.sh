#!/usr/bin/env bash
# Builds what the demo needs (tables, library, demo host, the vuvo tool) and runs the demo host: a chiller
# cycle. The build directory is configured exactly as scripts/test.sh configures it, so the test command
# afterwards builds only the tests and never compiles the library again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VUV_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/configure.sh" "$build"
cmake --build "$build" -j"$(nproc)" --target chiller_demo vuvo
"$build/examples/chiller_demo" "$build/vuvO1233di.so"
