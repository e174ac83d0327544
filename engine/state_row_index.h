#pragma once
// The row index of the state entry's fixed-pressure road, made by the generator (generator/
// state_row_index.cpp) from each data set's general table and embedded beside it: for T, s, ln v and h, and
// each pressure row r, on a fixed grid of values y_b (kBuckets of them, lo to hi), the last column c of row r
// whose value is at most y_b (0 where none is). A value y with y_b <= y < y_(b+1) then crosses row r between
// columns index[b] and index[b + 1] + 1: one read finds the cell that a search along the row would probe
// its way to, each probe two cache misses at random states. Shared by the generator and the engine.
#include <cmath>

namespace RefrigerantProperties {
namespace row_index {

constexpr int kBuckets = 512;

// The indexed quantities, in the order of the index's blocks, with their general-table columns and grids.
enum Indexed { iT = 0, iS, iV, iH, kIndexed };
constexpr int kColumnOf[kIndexed] = {2, 6, 4, 5};
struct Grid {
    double lo, hi;
    bool logarithmic; // the grid runs over ln y
};
// Wide enough for both data sets' tables, extrapolated cells included (T -236 .. 530 K, s -2460 .. 1665
// J/(kg K), v 4.2e-4 .. 6.6 m3/kg, h -4.9e5 .. 4.9e5 J/kg); a value beyond them clamps to the first or last
// step.
constexpr Grid kGrids[kIndexed] = {
    {-260.0, 600.0, false}, {-3000.0, 2000.0, false}, {-8.5, 2.5, true}, {-6e5, 6e5, false}};

constexpr double stepOf(int q) { return (kGrids[q].hi - kGrids[q].lo) / (kBuckets - 1); }
constexpr double kStepsPerUnit[kIndexed] = {1.0 / stepOf(iT), 1.0 / stepOf(iS), 1.0 / stepOf(iV), 1.0 / stepOf(iH)};
// y_b on the grid's own axis (ln y for v)
constexpr double gridValue(int q, int b) { return kGrids[q].lo + b * stepOf(q); }
// The step b with y_b <= y < y_(b+1) to rounding, held to 0 .. kBuckets - 2; y is the quantity itself.
inline int bucketOf(int q, double y) {
    const double u = kGrids[q].logarithmic ? std::log(y) : y;
    const double b = std::floor((u - kGrids[q].lo) * kStepsPerUnit[q]);
    return b >= 0.0 ? (b < kBuckets - 2 ? static_cast<int>(b) : kBuckets - 2) : 0; // NaN: 0
}
// The offset of row r's steps of quantity q in an index of nRows rows.
constexpr long offsetOf(int q, int r, int nRows) { return (static_cast<long>(q) * nRows + r) * kBuckets; }

} // namespace row_index
} // namespace RefrigerantProperties
