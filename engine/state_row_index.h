#pragma once
// The row index of the state entry's fixed-pressure road, made by the generator (generator/
// state_row_index.cpp) from each data set's general table and embedded beside it: for T, s, ln v and h, and
// each pressure row r, on a fixed grid of values y_b (kBuckets of them, lo to hi), the last column c of row r
// whose value is at most y_b (0 where none is). A value y with y_b <= y < y_(b+1) then crosses row r between
// columns index[b] and index[b + 1] + 1: one read finds the cell that a search along the row would probe
// its way to, each probe two cache misses at random states. Shared by the generator and the engine.
//
// Beside it the row map (three blocks of 68 KB, for T, s and v, in L2 where the index's 2.2 MB are not): in the
// T block per row r one cache line of kMapFloats floats, the pressures and Ts of rows r and r + 1 (as their
// records hold them, so that the pressure fraction and Ts at p mix exactly as the records' do) and, for the
// liquid and the vapour piece, a cubic giving the column at T, fitted to the mean of the two rows: its column is within
// one of the crossing's at every T of the piece at any p between the rows (tests/generator checks it).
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

// The row map's line: p_r, p_(r+1), Ts_r, Ts_(r+1), then per piece (liquid, vapour) a0..a3 of the cubic in
// t = (T - kPieceCentre) kPieceScale (the same t on every row, so it is ready before the row's line is read).
constexpr int kMapFloats = 16, kMapP = 0, kMapTs = 2, kMapPiece = 4, kPieceFloats = 4;
constexpr double kPieceCentre[2] = {100.0, 380.0}, kPieceScale[2] = {1.0 / 350.0, 1.0 / 160.0};
// The columns of the saturation lines x = 0 and x = 1 (the pieces' ends).
template <class F> constexpr int kLiquidLineOf = static_cast<int>(-F::XLGEN *F::XINCGEN_RE + 0.5);
template <class F> constexpr int kVapourLineOf = kLiquidLineOf<F> + static_cast<int>(F::XINCGEN_RE + 0.5);
inline double pieceVariable(int piece, double y) { return (y - kPieceCentre[piece]) * kPieceScale[piece]; }
// The map's column (to rounding; not held to the piece) at t and t2 = t t: (a0 + a1 t) + t2 (a2 + a3 t).
inline double mapColumnAt(const float *a, double t, double t2) {
    return (a[0] + a[1] * t) + t2 * (a[2] + a[3] * static_cast<double>(t));
}
inline double mapColumnOf(const float *a, int piece, double y) {
    const double t = pieceVariable(piece, y);
    return mapColumnAt(a, t, t * t);
}

// After the T map's rows, a block of rows for s and one for v (kMapBlocks blocks in all), one line a row:
// p_r, p_(r+1), the quantity on the liquid line of rows r and r + 1, then on the vapour line, and per piece
// (liquid, vapour) the cubic of the column in t = (y - centre) scale (y: s, or ln v), fitted to the mean of
// the two rows; in the dome the quantity is linear in x between its lines, so the column follows from them.
// kMapSure: bit 1 liquid, 2 dome, 4 vapour where the generator found the guess within one column of the
// crossing at the two rows and between them (tests/generator checks it); elsewhere the road's bracket test
// sends a wide guess to the steps.
enum MapBlock { kMapOfT = 0, kMapOfS, kMapOfV, kMapBlocks };
constexpr int kMapLiquidLine = 2, kMapVapourLine = 4, kLinePiece = 6, kMapSure = 14, kMapDomeScale = 15;
constexpr double kLineCentre[kMapBlocks][2] = {{0.0, 0.0}, {-700.0, 1300.0}, {-6.5, -3.0}};
constexpr double kLineScale[kMapBlocks][2] = {{0.0, 0.0}, {1.0 / 1800.0, 1.0 / 400.0}, {1.0 / 1.5, 1.0 / 5.0}};
// The line of row r of block b in a map of nRows rows.
constexpr long mapLineOf(int b, int r, int nRows) { return (static_cast<long>(b) * nRows + r) * kMapFloats; }
// A line's axis value of the quantity itself (s, or v: its logarithm) and a piece's t from it.
inline double lineAxis(int b, double y) { return b == kMapOfV ? std::log(y) : y; }
inline double lineVariable(int b, int piece, double axis) {
    return (axis - kLineCentre[b][piece]) * kLineScale[b][piece];
}
// The dome's column at y from the liquid line's quantity yl mixed at p and the line's kMapDomeScale (the
// columns across the dome over the mean rows' width of the quantity there).
template <class F> inline double domeColumnOf(double y, double yl, double domeScale) {
    return kLiquidLineOf<F> + (y - yl) * domeScale;
}

} // namespace row_index
} // namespace RefrigerantProperties
