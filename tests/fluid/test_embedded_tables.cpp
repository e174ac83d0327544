// The tables of both data sets as hosts see them: the data symbols of the loaded library. They must be exactly
// what a fresh run of the generator writes (so a rebuild is byte-identical and nothing is stale), aligned,
// and consistent with each other where the layout promises bit equality.
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "R1233zd.h"

using RefrigerantProperties::R1233zd;

namespace {

struct Table {
    const char* name;
    const char* file;
    std::size_t floats;
};

// Both sets have the layout of R1233zd.
const Table kTables[] = {
    {"GEN", "GEN.bin", std::size(R1233zd::GEN)},
    {"SAT", "SAT.bin", std::size(R1233zd::SAT)},
    {"CON", "CON.bin", std::size(R1233zd::CON)},
    {"ERR", "ERR.bin", std::size(R1233zd::ERR)},
};

struct DataSet {
    const char* name;
    const char* mangledClass; // length-prefixed class name in the symbols
};
const DataSet kDataSets[] = {{"original", "7R1233zd"}, {"current", "14R1233zdCurrent"}};
void PrintTo(const DataSet& set, std::ostream* os) { *os << set.name; }

std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EmbeddedTables : public ::testing::TestWithParam<DataSet> {
  protected:
    static void SetUpTestSuite() { handle_ = dlopen(VUV_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL); }
    static void TearDownTestSuite() {
        if (handle_)
            dlclose(handle_);
    }
    // Table k (0 GEN, 1 SAT, 2 CON, 3 ERR) of the data set under test.
    static const float* table(int k) {
        const std::string symbol =
            std::string("_ZN21RefrigerantProperties") + GetParam().mangledClass + "3" + kTables[k].name + "E";
        return handle_ ? static_cast<const float*>(dlsym(handle_, symbol.c_str())) : nullptr;
    }
    static void* handle_;
};
void* EmbeddedTables::handle_ = nullptr;
INSTANTIATE_TEST_SUITE_P(DataSets, EmbeddedTables, ::testing::ValuesIn(kDataSets),
                         [](const ::testing::TestParamInfo<DataSet>& set) { return std::string(set.param.name); });

} // namespace

TEST_P(EmbeddedTables, AreWhatAFreshGeneratorRunWrites) {
    ASSERT_NE(handle_, nullptr) << dlerror();
    const std::string name = GetParam().name;
    std::string dir = ::testing::TempDir() + "vuv_fresh_tables_" + name;
    std::string command = std::string(VUV_GENERATOR_PATH) + " --dataset " + name + " --out " + dir +
                          " --constants " + dir + "/constants.inc 2> /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (name == "current") {
        // The generated constants of the fluid class the library was compiled with are a fresh run's too.
        const std::vector<char> built = readFile(std::string(VUV_TABLE_DIR) + "/current/R1233zdCurrent_model.inc");
        EXPECT_FALSE(built.empty());
        EXPECT_TRUE(built == readFile(dir + "/constants.inc"));
    }
    for (int k = 0; k < 4; ++k) {
        const Table& t = kTables[k];
        SCOPED_TRACE(t.file);
        const float* data = table(k);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 64, 0u) << "tables are 64-byte aligned";
        std::vector<char> fresh = readFile(dir + "/" + t.file);
        ASSERT_EQ(fresh.size(), t.floats * sizeof(float));
        EXPECT_EQ(std::memcmp(fresh.data(), data, fresh.size()), 0) << "embedded table differs from a fresh run";
    }
}

TEST_P(EmbeddedTables, SaturatedColumnsAreBitEqualToTheGeneralTable) {
    const float* gen = table(0);
    const float* sat = table(1);
    ASSERT_TRUE(gen && sat);
    // SAT column -> GEN column, for the liquid (GEN x = 0) and the vapour (GEN x = 1) side
    const int liquid[][2] = {{2, 4}, {4, 5}, {6, 6}, {8, 8}, {10, 9}, {12, 10}, {14, 13}};
    const int vapour[][2] = {{3, 4}, {5, 5}, {7, 6}, {9, 8}, {11, 9}, {13, 10}, {15, 13}};
    int mismatches = 0;
    for (int r = 0; r < R1233zd::NPGEN; ++r)
        for (int c = 0; c < R1233zd::NXSAT; ++c) {
            const float* s = sat + (r * R1233zd::NXSAT + c) * R1233zd::NSATCOL;
            const float* g0 = gen + (r * R1233zd::NXGEN + 106) * R1233zd::NGENCOL;
            const float* g1 = gen + (r * R1233zd::NXGEN + 156) * R1233zd::NGENCOL;
            for (const auto& m : liquid)
                mismatches += std::memcmp(&s[m[0]], &g0[m[1]], sizeof(float)) != 0;
            for (const auto& m : vapour)
                mismatches += std::memcmp(&s[m[0]], &g1[m[1]], sizeof(float)) != 0;
            mismatches += s[0] != g0[0]; // same row pressure in both tables
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(EmbeddedTables, RowsAndValidityBoundsAsLaidOut) {
    const float* gen = table(0);
    const float* err = table(3);
    const float* con = table(2);
    ASSERT_TRUE(gen && err && con);
    EXPECT_EQ(gen[0], 5000.0f);
    EXPECT_EQ(gen[(1076 * R1233zd::NXGEN) * R1233zd::NGENCOL], 2000000.0f);
    EXPECT_EQ(static_cast<double>(gen[1]), static_cast<double>(-2.12f));
    float previousLow = 1.0f;
    for (int r = 0; r < R1233zd::NPGEN; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(err[r * 3 + 2], 2.12f);
        EXPECT_LE(err[r * 3 + 1], previousLow) << "xlow never increases";
        previousLow = err[r * 3 + 1];
    }
    for (std::size_t i = 0; i < std::size(R1233zd::CON); i += R1233zd::NCONCOL)
        ASSERT_TRUE(con[i + 2] == 1.0f && con[i + 3] == 1.0f) << "pure fluid: every concentration is 1";
}

// The lookup takes the south-west x of a cell in whole hundredths as -212 + 2 col instead of rounding
// the stored float: that holds only while every stored x rounds (|x| * 100 in single precision, + 0.5,
// truncated, with the sign of x) to exactly those hundredths.
TEST_P(EmbeddedTables, StoredGridXRoundsToTheDecimalHundredthsOfItsColumn) {
    const float* gen = table(0);
    ASSERT_NE(gen, nullptr);
    int mismatches = 0;
    for (int r = 0; r < R1233zd::NPGEN; ++r)
        for (int c = 0; c < R1233zd::NXGEN; ++c) {
            const float xs = gen[(r * R1233zd::NXGEN + c) * R1233zd::NGENCOL + 1];
            double hundredths = 0.0;
            if (xs != 0.0f) {
                const int n = static_cast<int>(static_cast<double>(std::fabs(xs) * 100.0f) + 0.5);
                hundredths = static_cast<double>(std::copysign(static_cast<float>(n), xs));
            }
            mismatches += hundredths != -212.0 + 2.0 * c;
        }
    EXPECT_EQ(mismatches, 0);
}
