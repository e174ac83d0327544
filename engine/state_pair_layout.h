#pragma once
// The layout of the state entry's coarse inverse maps, shared by the table generator that writes them
// (generator/state_index.cpp, one file a data set) and the search that reads them (state_pair_index.h).
//
// One map per pair of properties given without a pressure and per interpolation family (bilinear; the
// bicubic patches, which reach over a 4 x 4 stencil). A map is a grid over the values (a, b) of the pair's
// two quantities (the logarithm for v): kCellsA slabs of a, each cut into kCellsB cells over the range of b
// that its states span (the states of one slab of x or T span a small part of the whole range of h or s);
// a cell holds the first and last table row of cells (row r: pressures from row r to row r + 1) in which
// some valid state has (a, b) inside the grid cell, or nothing. The words of one map: aLo, aScale, then
// bLo, bScale of each slab (float bits), then cell (i, j) at kHeaderWords + i * kCellsB + j as
// rowLo | rowHi << 16, kEmpty where no state is.
#include <cmath>
#include <cstdint>

namespace RefrigerantProperties {
namespace state_pair_layout {

// The quantities as the state entry numbers them (state_entry.h).
enum : int { lP = 0, lX, lT, lTs, lH, lS, lV, lDTsh };

constexpr int kPairs = 14;
// a < b in the entry's numbering
constexpr int kPairA[kPairs] = {lX, lX, lX, lX, lX, lT, lT, lT, lH, lH, lH, lS, lS, lV};
constexpr int kPairB[kPairs] = {lT, lH, lS, lV, lDTsh, lH, lS, lV, lS, lV, lDTsh, lV, lDTsh, lDTsh};
constexpr int kFamilies = 2; // 0 bilinear, 1 bicubic
constexpr int kCellsA = 256, kCellsB = 64;
constexpr int kHeaderWords = 2 + 2 * kCellsA;
constexpr int kMapWords = kHeaderWords + kCellsA * kCellsB;
constexpr int kWords = kFamilies * kPairs * kMapWords;
constexpr std::uint32_t kEmpty = 0xffffffffu;

// The map of pair (a, b), a < b; -1 where none is made.
constexpr int pairSlot(int a, int b) {
    for (int k = 0; k < kPairs; ++k)
        if (kPairA[k] == a && kPairB[k] == b)
            return k;
    return -1;
}

// The axis coordinate of a quantity's value: v on a logarithmic axis (NaN for v <= 0).
inline double axisValue(int q, double y) { return q == lV ? (y > 0.0 ? std::log(y) : std::nan("")) : y; }

// The grid index of axis coordinate u on an axis from lo with scale cells per unit; outside [0, cells):
// the value lies off the map. Written so that NaN lands outside.
inline int gridIndex(double u, float lo, float scale, int cells) {
    const double t = (u - static_cast<double>(lo)) * static_cast<double>(scale);
    if (!(t >= 0.0 && t < static_cast<double>(cells)))
        return -1;
    return static_cast<int>(t);
}

} // namespace state_pair_layout
} // namespace RefrigerantProperties
