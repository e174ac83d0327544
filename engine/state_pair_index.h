#pragma once
// The state entry's coarse inverse maps (layout in state_pair_layout.h), made by the table generator for
// each data set and embedded beside its tables: from the values of a pair given without a pressure, the
// table rows that hold every valid state with those values.
#include <cstdint>
#include <cstring>

#include "R1233zd.h"
#include "R1233zdCurrent.h"
#include "state_pair_layout.h"

namespace RefrigerantProperties {
namespace state_pair_index {

extern const std::uint32_t PAIRS_R1233zd[] __attribute__((visibility("hidden")));
extern const std::uint32_t PAIRS_R1233zdCurrent[] __attribute__((visibility("hidden")));

template <class F> struct MapsOf;
template <> struct MapsOf<R1233zd> {
    static const std::uint32_t *words() { return PAIRS_R1233zd; }
};
template <> struct MapsOf<R1233zdCurrent> {
    static const std::uint32_t *words() { return PAIRS_R1233zdCurrent; }
};

enum class Box { rows, none, unknown };

// The rows [rowLo, rowHi] of table cells holding every valid state of the family (0 bilinear, 1 bicubic)
// with quantity a at ya and b at yb (a < b in the entry's numbering), from the maps of one data set:
// Box::rows; Box::none where no valid state has them (off the map or an empty grid cell); Box::unknown where
// the pair has no map.
inline Box rowsIn(const std::uint32_t *words, int family, int a, double ya, int b, double yb, int &rowLo, int &rowHi) {
    namespace L = state_pair_layout;
    const int slot = L::pairSlot(a, b);
    if (slot < 0)
        return Box::unknown;
    const std::uint32_t *map = words + (family * L::kPairs + slot) * L::kMapWords;
    float axis[2];
    std::memcpy(axis, map, sizeof axis);
    const int i = L::gridIndex(L::axisValue(a, ya), axis[0], axis[1], L::kCellsA);
    if (i < 0)
        return Box::none;
    std::memcpy(axis, map + 2 + 2 * i, sizeof axis);
    const int j = L::gridIndex(L::axisValue(b, yb), axis[0], axis[1], L::kCellsB);
    if (j < 0)
        return Box::none;
    const std::uint32_t w = map[L::kHeaderWords + i * L::kCellsB + j];
    if (w == L::kEmpty)
        return Box::none;
    rowLo = static_cast<int>(w & 0xffffu);
    rowHi = static_cast<int>(w >> 16);
    return Box::rows;
}

// The same from the maps embedded for data set F.
template <class F> Box rowsOf(int family, int a, double ya, int b, double yb, int &rowLo, int &rowHi) {
    return rowsIn(MapsOf<F>::words(), family, a, ya, b, yb, rowLo, rowHi);
}

} // namespace state_pair_index
} // namespace RefrigerantProperties
