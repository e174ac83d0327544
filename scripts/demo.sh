#!/usr/bin/env bash
# Builds everything (tables, library, tools, examples) and runs the demo host: a chiller cycle.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VUV_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)"
"$build/examples/chiller_demo" "$build/vuvO1233di.so"
