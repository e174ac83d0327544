// The state entry's row index (engine/state_row_index.h) of both data sets holds what it promises against
// its general table: at every row and step of T, s, ln v and h, the column it names is the last whose value is
// at most the step's value, and every value the grid spans finds its crossing between the columns of its
// step and the next.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "R1233zd.h"
#include "state_row_index.h"

namespace {

using RefrigerantProperties::R1233zd;
namespace ri = RefrigerantProperties::row_index;

template <class T> std::vector<T> readAll(const std::string &path, std::size_t count) {
    std::vector<T> out(count);
    std::FILE *f = std::fopen(path.c_str(), "rb");
    const bool whole = f != nullptr && std::fread(out.data(), sizeof(T), count, f) == count && std::fgetc(f) == EOF;
    if (f != nullptr)
        std::fclose(f);
    if (!whole)
        out.clear();
    return out;
}

TEST(RowIndex, NamesTheLastColumnAtMostEachStepInBothDataSets) {
    constexpr int rows = R1233zd::NPGEN, columns = R1233zd::NXGEN, width = R1233zd::NGENCOL;
    const std::string tables[] = {std::string(VUV_TABLE_DIR) + "/GEN.bin",
                                  std::string(VUV_TABLE_DIR) + "/current/GEN.bin"};
    const std::string indexes[] = {std::string(VUV_ROW_INDEX_DIR) + "/original.bin",
                                   std::string(VUV_ROW_INDEX_DIR) + "/current.bin"};
    for (int set = 0; set < 2; ++set) {
        const std::vector<float> gen = readAll<float>(tables[set], static_cast<std::size_t>(rows) * columns * width);
        const std::vector<unsigned char> index =
            readAll<unsigned char>(indexes[set], static_cast<std::size_t>(ri::kIndexed) * rows * ri::kBuckets);
        ASSERT_FALSE(gen.empty()) << tables[set];
        ASSERT_FALSE(index.empty()) << indexes[set];
        long wrong = 0, checked = 0, spanned = 0;
        for (int q = 0; q < ri::kIndexed; ++q)
            for (int r = 0; r < rows; ++r) {
                auto value = [&](int c) {
                    const double v = gen[(static_cast<std::size_t>(r) * columns + c) * width + ri::kColumnOf[q]];
                    return ri::kGrids[q].logarithmic ? std::log(v) : v;
                };
                const unsigned char *steps = &index[ri::offsetOf(q, r, rows)];
                for (int b = 0; b < ri::kBuckets; ++b) {
                    const double y = ri::gridValue(q, b);
                    const int c = steps[b];
                    // column c is at most y (or is column 0 with none at most y), and the next is above it
                    const bool atMost = value(c) <= y || (c == 0 && value(0) > y);
                    const bool last = c + 1 == columns || value(c + 1) > y;
                    wrong += !(c < columns && atMost && last);
                    ++checked;
                    // a value inside the row's range and inside step b crosses between steps[b] and steps[b+1]
                    if (b + 1 < ri::kBuckets && value(0) <= y && y < value(columns - 1)) {
                        const double inside = 0.5 * (y + ri::gridValue(q, b + 1));
                        int cross = 0;
                        while (cross + 1 < columns && value(cross + 1) <= inside)
                            ++cross;
                        wrong += !(steps[b] <= cross && cross <= steps[b + 1]);
                        ++spanned;
                    }
                }
            }
        EXPECT_EQ(0, wrong) << indexes[set] << ": of " << checked << " steps";
        EXPECT_GT(spanned, 100000) << indexes[set];
    }
}

} // namespace

namespace {

// The row map (state_row_index.h) against its general table: each row's line holds the pressures and Ts of
// its rows as their records do, and each piece's cubic names a column within one of the crossing's at every
// T of the piece, at the two rows and at pressures between them (T mixed as the records are).
TEST(RowMap, GuessesTheCrossingWithinOneColumnInBothDataSets) {
    constexpr int rows = R1233zd::NPGEN, columns = R1233zd::NXGEN, width = R1233zd::NGENCOL;
    const std::string tables[] = {std::string(VUV_TABLE_DIR) + "/GEN.bin",
                                  std::string(VUV_TABLE_DIR) + "/current/GEN.bin"};
    const std::string maps[] = {std::string(VUV_ROW_INDEX_DIR) + "/original_map.bin",
                                std::string(VUV_ROW_INDEX_DIR) + "/current_map.bin"};
    for (int set = 0; set < 2; ++set) {
        const std::vector<float> gen = readAll<float>(tables[set], static_cast<std::size_t>(rows) * columns * width);
        const std::vector<float> map = readAll<float>(maps[set], static_cast<std::size_t>(rows) * ri::kMapFloats);
        ASSERT_FALSE(gen.empty()) << tables[set];
        ASSERT_FALSE(map.empty()) << maps[set];
        auto at = [&](int r, int c, int k) { return gen[(static_cast<std::size_t>(r) * columns + c) * width + k]; };
        long wrong = 0, checked = 0;
        for (int r = 0; r + 1 < rows; ++r) {
            const float *m = &map[static_cast<std::size_t>(r) * ri::kMapFloats];
            wrong += !(m[ri::kMapP] == at(r, 0, 0) && m[ri::kMapP + 1] == at(r + 1, 0, 0) &&
                       m[ri::kMapTs] == at(r, 0, 3) && m[ri::kMapTs + 1] == at(r + 1, 0, 3));
            for (int piece = 0; piece < 2; ++piece) {
                const int lo = piece == 0 ? 0 : ri::kVapourLineOf<R1233zd>;
                const int hi = piece == 0 ? ri::kLiquidLineOf<R1233zd> : columns - 1;
                for (double fp : {0.0, 0.37, 1.0})
                    for (int c = lo; c < hi; ++c)
                        for (double f : {0.0, 0.5, 0.999}) {
                            auto mixed = [&](int col) { return at(r, col, 2) * (1.0 - fp) + at(r + 1, col, 2) * fp; };
                            const double y = mixed(c) + (mixed(c + 1) - mixed(c)) * f;
                            const double u = ri::mapColumnOf(m + ri::kMapPiece + piece * ri::kPieceFloats, piece, y);
                            wrong += !(std::fabs(u - (c + f)) < 1.0);
                            ++checked;
                        }
            }
        }
        EXPECT_EQ(0, wrong) << maps[set] << ": of " << checked;
        EXPECT_GT(checked, 100000) << maps[set];
    }
}

} // namespace
