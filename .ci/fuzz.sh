#!/usr/bin/env bash
# Fuzzes every operation and export of the library for about a minute with libFuzzer under the
# address and undefined-behaviour sanitizers (clang). An input that breaks a rule or crashes is
# copied to fuzz/corpus-regressions/, which the normal test suite replays; commit it with the fix.
#   .ci/fuzz.sh [TABLE_DIR]    TABLE_DIR holds GEN.bin SAT.bin CON.bin ERR.bin (default build/tables)
# Environment: VUV_FUZZ_SECONDS (60), VUV_FUZZ_BUILD_DIR (build-fuzz).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tables="${1:-$root/build/tables}"
seconds="${VUV_FUZZ_SECONDS:-60}"
build="${VUV_FUZZ_BUILD_DIR:-$root/build-fuzz}"
start=$(date +%s)

# clang with its sanitizer and fuzzer runtimes, from Debian's packages
if ! command -v clang++ >/dev/null || [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
    "$root/scripts/deps.sh" clang libclang-rt-14-dev
fi
runtime="$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)"

table_option=()
if [ -f "$tables/GEN.bin" ]; then
    table_option=("-DVUV_PREBUILT_TABLES=$tables")
fi

mkdir -p "$build" # its logs go inside it, never beside it in the source tree
# The library with coverage instrumentation; it shares the sanitizer runtime with the fuzzer.
CC=clang CXX=clang++ cmake -S "$root" -B "$build/lib" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUV_WERROR=OFF \
    -DVUV_SANITIZE="address;undefined" -DVUV_BUILD_TESTS=OFF -DVUV_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link -shared-libasan" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -shared-libasan" \
    -DCMAKE_SHARED_LINKER_FLAGS="-shared-libasan" "${table_option[@]}" >"$build/configure.log"
# The build runs its own table tools (the state entry's maps), instrumented like the library: they load the
# shared sanitizer runtime from clang's directory.
LD_LIBRARY_PATH="$(dirname "$runtime")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    cmake --build "$build/lib" --target vuvO1233di -j"$(nproc)" >"$build/build.log"
cmake -S "$root/fuzz" -B "$build/target" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVUV_FUZZ_LIBRARY="$build/lib/vuvO1233di.so" >>"$build/configure.log"
cmake --build "$build/target" -j"$(nproc)" >>"$build/build.log"

mkdir -p "$build/corpus" "$build/artifacts"
workers=$(nproc)
[ "$workers" -gt 8 ] && workers=8
set +e
# The fuzzer leaves the run's statistics on stderr; the run's verdict is its exit code.
LD_PRELOAD="$runtime" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/target/fuzz_operations" -fork="$workers" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=2048 -artifact_prefix="$build/artifacts/" "$build/corpus" "$root/fuzz/corpus-regressions" \
    >"$build/fuzz.log" 2>&1
status=$?
set -e
# the last progress line of the fork-mode driver: executions, coverage, corpus size
grep -E '^#[0-9]+: cov' "$build/fuzz.log" | tail -n 1 | sed "s/^#\([0-9]*\):/executions: \1,/; s/\$/ ($workers workers)/" || true
found=0
for artifact in "$build"/artifacts/*; do
    [ -f "$artifact" ] || continue
    cp "$artifact" "$root/fuzz/corpus-regressions/$(basename "$artifact")"
    echo "kept $(basename "$artifact") in fuzz/corpus-regressions"
    found=1
done
echo "fuzzing took $(($(date +%s) - start)) s"
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    tail -n 60 "$build/fuzz.log"
    echo "fuzz: FAILED (exit $status)"
    exit 1
fi
echo "fuzz: 1 passed, 0 failed"
