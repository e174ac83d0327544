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
        const std::vector<float> map =
            readAll<float>(maps[set], static_cast<std::size_t>(ri::kMapBlocks) * rows * ri::kMapFloats);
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

namespace {

// The map's s and v blocks against the general table: each line holds its rows' pressures and the quantity on
// their saturation lines as the records do, every piece flagged sure guesses a column within one of the
// crossing's at every value of the piece, at the two rows and between them (the quantity mixed as the
// records mix it), and most pieces are flagged (the liquid s piece misses one column on some rows: those take the
// steps).
TEST(RowMap, GuessesTheColumnOfSAndVWithinOneWhereSureInBothDataSets) {
    constexpr int rows = R1233zd::NPGEN, columns = R1233zd::NXGEN, width = R1233zd::NGENCOL;
    constexpr int liquidLine = ri::kLiquidLineOf<R1233zd>, vapourLine = ri::kVapourLineOf<R1233zd>;
    const std::string tables[] = {std::string(VUV_TABLE_DIR) + "/GEN.bin",
                                  std::string(VUV_TABLE_DIR) + "/current/GEN.bin"};
    const std::string maps[] = {std::string(VUV_ROW_INDEX_DIR) + "/original_map.bin",
                                std::string(VUV_ROW_INDEX_DIR) + "/current_map.bin"};
    for (int set = 0; set < 2; ++set) {
        const std::vector<float> gen = readAll<float>(tables[set], static_cast<std::size_t>(rows) * columns * width);
        const std::vector<float> map =
            readAll<float>(maps[set], static_cast<std::size_t>(ri::kMapBlocks) * rows * ri::kMapFloats);
        ASSERT_FALSE(gen.empty()) << tables[set];
        ASSERT_FALSE(map.empty()) << maps[set];
        auto at = [&](int r, int c, int k) { return gen[(static_cast<std::size_t>(r) * columns + c) * width + k]; };
        for (int block = ri::kMapOfS; block < ri::kMapBlocks; ++block) {
            const int k = block == ri::kMapOfS ? 6 : 4;
            long wrong = 0, checked = 0, pieces = 0, sure = 0;
            for (int r = 0; r + 1 < rows; ++r) {
                const float *m = &map[ri::mapLineOf(block, r, rows)];
                wrong += !(m[ri::kMapP] == at(r, 0, 0) && m[ri::kMapP + 1] == at(r + 1, 0, 0) &&
                           m[ri::kMapLiquidLine] == at(r, liquidLine, k) &&
                           m[ri::kMapLiquidLine + 1] == at(r + 1, liquidLine, k) &&
                           m[ri::kMapVapourLine] == at(r, vapourLine, k) &&
                           m[ri::kMapVapourLine + 1] == at(r + 1, vapourLine, k));
                const int flags = static_cast<int>(m[ri::kMapSure]);
                for (int piece = 0; piece < 3; ++piece) {
                    ++pieces;
                    if (!(flags & 1 << piece))
                        continue;
                    ++sure;
                    const int lo = piece == 0 ? 0 : piece == 1 ? liquidLine : vapourLine;
                    const int hi = piece == 0 ? liquidLine : piece == 1 ? vapourLine : columns - 1;
                    for (double fp : {0.0, 0.21, 0.63, 1.0}) {
                        auto mixed = [&](int c) { return at(r, c, k) * (1.0 - fp) + at(r + 1, c, k) * fp; };
                        for (int c = lo; c < hi; ++c)
                            for (double f : {0.0, 0.25, 0.75, 0.999}) {
                                const double y = mixed(c) + (mixed(c + 1) - mixed(c)) * f;
                                double u = ri::domeColumnOf<R1233zd>(y, mixed(liquidLine), m[ri::kMapDomeScale]);
                                if (piece != 1) {
                                    const double t = ri::lineVariable(block, piece / 2, ri::lineAxis(block, y));
                                    u = ri::mapColumnAt(m + ri::kLinePiece + piece / 2 * ri::kPieceFloats, t, t * t);
                                }
                                wrong += !(std::fabs(u - (c + f)) < 1.0);
                                ++checked;
                            }
                    }
                }
            }
            EXPECT_EQ(0, wrong) << maps[set] << " block " << block << ": of " << checked;
            EXPECT_GT(sure, pieces * 3 / 4) << maps[set] << " block " << block << ": sure pieces";
            std::printf("%s block %d: %ld of %ld pieces sure\n", maps[set].c_str(), block, sure, pieces);
        }
    }
}

} // namespace
