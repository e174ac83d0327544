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
# The Python example runs with the interpreter the build found (the first python3 on PATH may lack numpy).
python="$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt")"
echo
echo "Python: PYTHONPATH=\"$root/python\" ${python:-/usr/bin/python3} -c 'import vuvo; print(vuvo.T_px(100000.0, -0.5))'"
