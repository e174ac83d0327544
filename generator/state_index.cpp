// The state entry's coarse inverse maps, made from the float tables as the library embeds them.
//
// Bilinear: a bilinear function of (p, x) on a table cell, and on any rectangular piece of it, takes its
// extremes at the corners; every grid cell that the corner box of a piece touches (widened by the entry's
// tolerances) takes the table cell's row. The map is conservative: a valid state off every box has no
// table cell that holds it.
// Bicubic: a patch is built from the 4 x 4 stencil of rows r - 1 .. r + 2 and columns c - 1 .. c + 2; it
// leaves the bilinear function of its corners by less than the stencil's second differences, which widen
// its boxes (tests/state checks the maps at random bicubic states).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tables.h"

#include "state_pair_layout.h"

namespace vuvgen {
namespace {

namespace L = RefrigerantProperties::state_pair_layout;

struct Range {
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    void add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    void add(const Range &r) {
        lo = std::min(lo, r.lo);
        hi = std::max(hi, r.hi);
    }
};

class Nodes {
  public:
    explicit Nodes(const Tables &t) : t_(t) {
        for (int r = 0; r < kRows; ++r)
            xlowCol_[r] = static_cast<int>(std::lround((t.err[r * kErrFields + 1] + 2.12) * 50.0));
    }
    // quantity q (the entry's numbering) at node (r, c), as the lookups read it
    double at(int q, int r, int c) const {
        const float *g = &t_.gen[(static_cast<size_t>(r) * kGenCols + c) * kGenFields];
        switch (q) {
        case L::lX:
            return g[X];
        case L::lT:
            return g[T];
        case L::lH:
            return g[H];
        case L::lS:
            return g[S];
        case L::lV:
            return g[V];
        default:
            return static_cast<double>(g[T]) - static_cast<double>(g[Ts]);
        }
    }
    // Table cells that may hold a valid state: a superset of those whose corners lie inside both rows'
    // valid ranges (a column more on the liquid side).
    bool included(int r, int c) const { return c >= std::min(xlowCol_[r], xlowCol_[r + 1]) - 1; }

  private:
    const Tables &t_;
    int xlowCol_[kRows];
};

// What the entry may accept beyond a state's own value: its tolerance (state_search.h toleranceOf), and
// ten times that for the arithmetic between the table and the answer.
double slack(int q, double y) {
    const double rel = 1e-8 * std::fabs(y);
    switch (q) {
    case L::lH:
        return std::max(1e-2, rel);
    case L::lV:
        return 1e-7 * std::fabs(y);
    case L::lX:
        return std::max(1e-8, rel);
    default:
        return std::max(1e-5, rel);
    }
}

constexpr int kSplit = 4; // each table cell's image is bounded piece by piece: kSplit x kSplit pieces

// How far a bicubic patch on table cell (r, c) may leave the bilinear function of its corners: the second
// differences over its stencil (an interpolant's departure from its chord is an eighth of its second
// difference; four times that, for the patch's slopes, which come from the same stencil).
double bicubicReach(const Nodes &n, int q, int r, int c) {
    auto at = [&](int i, int j) {
        return n.at(q, std::clamp(r + i, 0, kRows - 1), std::clamp(c + j, 0, kGenCols - 1));
    };
    double d2 = 0.0;
    for (int i = -1; i <= 2; ++i)
        for (int j = -1; j <= 2; ++j) {
            if (i >= 0 && i <= 1)
                d2 = std::max(d2, std::fabs(at(i - 1, j) - 2.0 * at(i, j) + at(i + 1, j)));
            if (j >= 0 && j <= 1)
                d2 = std::max(d2, std::fabs(at(i, j - 1) - 2.0 * at(i, j) + at(i, j + 1)));
            if (i <= 1 && j <= 1)
                d2 = std::max(d2, std::fabs(at(i, j) - at(i + 1, j) - at(i, j + 1) + at(i + 1, j + 1)));
        }
    return 0.5 * d2;
}

// The range of q on piece (pi, pj) of table cell (r, c), widened by reach and the slack, on the axis (log v):
// the piece of a bilinear function is bilinear, its extremes at the piece's corners.
Range pieceRange(const Nodes &n, int q, int r, int c, int pi, int pj, double reach) {
    const double n00 = n.at(q, r, c), n01 = n.at(q, r, c + 1), n10 = n.at(q, r + 1, c), n11 = n.at(q, r + 1, c + 1);
    Range v;
    for (int i = pi; i <= pi + 1; ++i)
        for (int j = pj; j <= pj + 1; ++j) {
            const double u = static_cast<double>(i) / kSplit, w = static_cast<double>(j) / kSplit;
            v.add((1.0 - u) * ((1.0 - w) * n00 + w * n01) + u * ((1.0 - w) * n10 + w * n11));
        }
    if (q == L::lV) { // v > 0: widen by factors instead of below zero
        v.lo = v.lo * std::max(0.5, 1.0 - reach / v.lo);
        v.hi += reach;
    } else {
        v.lo -= reach;
        v.hi += reach;
    }
    v.lo -= slack(q, v.lo);
    v.hi += slack(q, v.hi);
    if (q == L::lV) {
        v.lo = std::log(v.lo);
        v.hi = std::log(v.hi);
    }
    return v;
}

// Grid index of u, clamped onto the grid (the ranges lie inside the axis by construction).
int clampedIndex(double u, float lo, float scale, int cells) {
    const double t = (u - static_cast<double>(lo)) * static_cast<double>(scale);
    return t < 0.0 ? 0 : (t >= cells ? cells - 1 : static_cast<int>(t));
}

std::uint32_t floatBits(float f) {
    std::uint32_t w = 0;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// The axis from lo over range a in cells, a little beyond it so that float rounding of its ends keeps
// every value on the grid; an empty range gives an axis whose every value lands in cell 0 (of nothing).
void axisOf(const Range &a, int cells, float &lo, float &scale) {
    if (!(a.hi >= a.lo)) {
        lo = 0.0f;
        scale = 0.0f;
        return;
    }
    const double span = std::max(a.hi - a.lo, 1e-9 * std::max(1.0, std::fabs(a.lo)));
    lo = static_cast<float>(a.lo - 1e-3 * span);
    scale = static_cast<float>(cells / (1.002 * span));
    while ((a.hi - static_cast<double>(lo)) * static_cast<double>(scale) >= cells - 1e-3)
        scale = std::nextafter(scale, 0.0f);
    while ((a.lo - static_cast<double>(lo)) < 0.0)
        lo = std::nextafter(lo, -std::numeric_limits<float>::infinity());
}

void buildMap(const Nodes &n, int family, int pair, std::uint32_t *map) {
    const int qa = L::kPairA[pair], qb = L::kPairB[pair];
    // every piece of every table cell that may hold a valid state, with its row
    auto eachPiece = [&](auto visit) {
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c + 1 < kGenCols; ++c) {
                if (!n.included(r, c))
                    continue;
                const bool smooth = family == 1;
                const double reachA = smooth && qa != L::lX ? bicubicReach(n, qa, r, c) : 0.0;
                const double reachB = smooth ? bicubicReach(n, qb, r, c) : 0.0;
                for (int pi = 0; pi < kSplit; ++pi)
                    for (int pj = 0; pj < kSplit; ++pj)
                        visit(r, pieceRange(n, qa, r, c, pi, pj, reachA), pieceRange(n, qb, r, c, pi, pj, reachB));
            }
    };
    Range axisA;
    eachPiece([&](int, const Range &a, const Range &) { axisA.add(a); });
    float aLo = 0, aScale = 0;
    axisOf(axisA, L::kCellsA, aLo, aScale);
    // the range of b over each slab of a
    Range slab[L::kCellsA];
    eachPiece([&](int, const Range &a, const Range &b) {
        const int i0 = clampedIndex(a.lo, aLo, aScale, L::kCellsA);
        const int i1 = clampedIndex(a.hi, aLo, aScale, L::kCellsA);
        for (int i = i0; i <= i1; ++i)
            slab[i].add(b);
    });
    float bLo[L::kCellsA], bScale[L::kCellsA];
    map[0] = floatBits(aLo);
    map[1] = floatBits(aScale);
    for (int i = 0; i < L::kCellsA; ++i) {
        axisOf(slab[i], L::kCellsB, bLo[i], bScale[i]);
        map[2 + 2 * i] = floatBits(bLo[i]);
        map[3 + 2 * i] = floatBits(bScale[i]);
    }
    std::uint32_t *cells = map + L::kHeaderWords;
    std::fill(cells, cells + L::kCellsA * L::kCellsB, L::kEmpty);
    eachPiece([&](int r, const Range &a, const Range &b) {
        const int i0 = clampedIndex(a.lo, aLo, aScale, L::kCellsA);
        const int i1 = clampedIndex(a.hi, aLo, aScale, L::kCellsA);
        for (int i = i0; i <= i1; ++i) {
            const int j0 = clampedIndex(b.lo, bLo[i], bScale[i], L::kCellsB);
            const int j1 = clampedIndex(b.hi, bLo[i], bScale[i], L::kCellsB);
            for (int j = j0; j <= j1; ++j) {
                std::uint32_t &w = cells[i * L::kCellsB + j];
                const std::uint32_t row = static_cast<std::uint32_t>(r);
                const std::uint32_t lo = w == L::kEmpty ? row : std::min<std::uint32_t>(w & 0xffffu, row);
                const std::uint32_t hi = w == L::kEmpty ? row : std::max<std::uint32_t>(w >> 16, row);
                w = lo | hi << 16;
            }
        }
    });
}

std::vector<std::uint32_t> buildPairIndex(const Tables &t) {
    static_assert(kRows < 0xffff, "row numbers fit 16 bits");
    const Nodes nodes(t);
    std::vector<std::uint32_t> words(L::kWords);
    for (int family = 0; family < L::kFamilies; ++family)
        for (int pair = 0; pair < L::kPairs; ++pair)
            buildMap(nodes, family, pair, &words[(static_cast<size_t>(family) * L::kPairs + pair) * L::kMapWords]);
    return words;
}

bool readFloats(const char *path, std::vector<float> &out, size_t count) {
    out.assign(count, 0.0f);
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    const size_t got = std::fread(out.data(), sizeof(float), count + 1, f);
    std::fclose(f);
    return got == count;
}

} // namespace
} // namespace vuvgen

// vuvgen_pair_index GEN.bin ERR.bin OUT: the maps of one data set from its general and validity tables.
int main(int argc, char **argv) {
    using namespace vuvgen;
    if (argc != 4) {
        std::fprintf(stderr, "usage: vuvgen_pair_index GEN.bin ERR.bin OUT\n");
        return 2;
    }
    Tables t;
    if (!readFloats(argv[1], t.gen, static_cast<size_t>(kRows) * kGenCols * kGenFields) ||
        !readFloats(argv[2], t.err, static_cast<size_t>(kRows) * kErrFields)) {
        std::fprintf(stderr, "vuvgen_pair_index: cannot read %s and %s as tables\n", argv[1], argv[2]);
        return 1;
    }
    const std::vector<std::uint32_t> words = buildPairIndex(t);
    const std::string tmp = std::string(argv[3]) + ".tmp";
    std::FILE *f = std::fopen(tmp.c_str(), "wb");
    const bool ok = f && std::fwrite(words.data(), sizeof(std::uint32_t), words.size(), f) == words.size();
    if ((f && std::fclose(f) != 0) || !ok || std::rename(tmp.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "vuvgen_pair_index: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
