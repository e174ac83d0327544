// libFuzzer target over every operation and export of the library (see fuzz_driver.h). A broken
// rule (an undocumented status, a write outside the arguments) aborts, so the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "fuzz_driver.h"

namespace {
fuzzdriver::Target* gTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gTarget = new fuzzdriver::Target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = fuzzdriver::run(*gTarget, data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
