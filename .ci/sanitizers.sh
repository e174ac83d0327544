#!/usr/bin/env bash
# The whole test suite under the address and undefined-behaviour sanitizers (float-to-integer
# overflow included, which -fsanitize=undefined leaves out in GCC), then the concurrency test under
# the thread sanitizer. Each in its own build directory.
#   .ci/sanitizers.sh [TABLE_DIR]   reuse generated tables (GEN.bin SAT.bin CON.bin ERR.bin)
# Environment: VUV_ASAN_BUILD_DIR (build-asan), VUV_TSAN_BUILD_DIR (build-tsan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tables="${1:-}"
asan_build="${VUV_ASAN_BUILD_DIR:-$root/build-asan}"
tsan_build="${VUV_TSAN_BUILD_DIR:-$root/build-tsan}"
jobs="$(nproc)"
start=$(date +%s)

table_option=()
if [ -n "$tables" ] && [ -f "$tables/GEN.bin" ]; then
    table_option=("-DVUV_PREBUILT_TABLES=$tables")
fi

configure() { # build-dir sanitizers; the logs go inside the build directory, never into the source tree
    mkdir -p "$1"
    cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUV_WERROR=ON -DVUV_SANITIZE="$2" \
        -DVUV_BUILD_BENCH=OFF "${table_option[@]}" >"$1/configure.log"
}

echo "== address + undefined behaviour: whole test suite"
configure "$asan_build" "address;undefined;float-cast-overflow"
cmake --build "$asan_build" -j"$jobs" >"$asan_build/build.log" || { tail -n 40 "$asan_build/build.log"; exit 1; }
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_build" --output-on-failure -j"$jobs" --timeout 900 \
    -E '^(python_module|install_prefix|package_deb)$' # hosts not built with the sanitizer cannot load its library
asan_done=$(date +%s)

echo "== thread: concurrency tests"
configure "$tsan_build" "thread"
cmake --build "$tsan_build" -j"$jobs" --target vuvO1233di test_host_concurrency test_host_batch >"$tsan_build/build.log" ||
    { tail -n 40 "$tsan_build/build.log"; exit 1; }
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$tsan_build" --output-on-failure -R '^(Concurrency\.|Batch\.Threads)' --timeout 600
echo "sanitizers: address+undefined $((asan_done - start)) s, thread $(($(date +%s) - asan_done)) s"
