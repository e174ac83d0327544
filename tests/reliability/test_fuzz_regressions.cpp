// Replays every input kept in fuzz/corpus-regressions (the seeds and each input that once broke a
// rule or crashed under the fuzzer) through the same driver, in the normal build.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_driver.h"

namespace {

TEST(FuzzRegressions, EveryKeptInputRunsCleanly) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(VUV_FUZZ_REGRESSIONS))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << VUV_FUZZ_REGRESSIONS;
    fuzzdriver::Target target;
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ("", fuzzdriver::run(target, bytes.data(), bytes.size())) << path.filename();
        EXPECT_EQ(nullptr, *target.pg) << "the run leaves no global instance";
    }
    std::printf("replayed %zu inputs\n", inputs.size());
}

} // namespace
