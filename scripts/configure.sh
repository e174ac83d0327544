#!/usr/bin/env bash
# The one configuration of the README's build directory, shared by scripts/demo.sh and scripts/test.sh:
# the same options in both, so neither invalidates what the other built.
#   scripts/configure.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVUV_WERROR=ON
