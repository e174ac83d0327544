#pragma once
// The arrays of one batch evaluation, and block loops for the bilinear single-column lookups.
//
// A block loop locates the cells of a chunk of states first and prefetches their table lines, then
// interpolates the chunk before it, several states per vector, so the table reads of neighbouring
// states overlap and the arithmetic runs side by side. Every value is computed by the same operations,
// in the same order and precision, as the single-column lookup of the engine, so the bits are the
// same: IEEE arithmetic per lane is the arithmetic of the scalar unit, and nothing is contracted into
// fused multiply-adds (the vector target enables AVX2 without FMA; the file builds with
// -ffp-contract=off).
//
// Only the row index comes from a logarithm, and only through trunc((ln p - ln p0) / ln ratio). The
// block loop evaluates that logarithm by a short series, good to about 1e-10, and keeps the row only
// where the scaled value is more than kRowMargin away from a whole number, where no rounding of any
// logarithm could move it across. Every other state, and every state outside the regular part of the
// table (or not a number), is handed to the scalar operation itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <immintrin.h>

namespace vuvbatch {

// The largest record has 15 fields.
constexpr int kMaxOutputs = 16;

// Base pointers and byte strides as the caller gave them; element i lives at base + i * stride and
// need not be aligned, so every access goes through memcpy.
struct Args {
    std::size_t n;
    const char* in0Base;
    std::ptrdiff_t in0Stride;
    const char* in1Base;
    std::ptrdiff_t in1Stride;
    char* outBase[kMaxOutputs];
    std::ptrdiff_t outStride[kMaxOutputs];
    char* statusBase;
    std::ptrdiff_t statusStride;
    // Where a loop that writes validity flags counts the states outside the tables (neither 0 nor 501);
    // null when nobody asks, or when the caller counts them afterwards.
    long* outside = nullptr;
    bool* counted = nullptr; // set by a loop that counted every state into *outside

    double in0(std::size_t i) const { return load(in0Base, in0Stride, i); }
    double in1(std::size_t i) const { return load(in1Base, in1Stride, i); }
    void put(int k, std::size_t i, double v) const {
        std::memcpy(outBase[k] + static_cast<std::ptrdiff_t>(i) * outStride[k], &v, sizeof v);
    }
    void putStatus(std::size_t i, int s) const {
        std::memcpy(statusBase + static_cast<std::ptrdiff_t>(i) * statusStride, &s, sizeof s);
    }

  private:
    static double load(const char* base, std::ptrdiff_t stride, std::size_t i) {
        double v;
        std::memcpy(&v, base + static_cast<std::ptrdiff_t>(i) * stride, sizeof v);
        return v;
    }
};

// Distance of the scaled logarithm from a whole number below which the scalar operation decides.
constexpr double kRowMargin = 1e-6;

// States located per chunk: their lines are requested one chunk before they are read.
constexpr int kChunk = 32;

// Cells of one chunk: the GEN offset of each state's south-west corner (0 where the scalar operation
// must answer), its column's x in whole hundredths, and whether the block loop answers it.
struct Located {
    double p[kChunk];
    double x[kChunk];
    double x0[kChunk];
    std::int32_t base[kChunk];
    std::int64_t fast[kChunk]; // all ones where the block loop answers
};

// Vectors of W doubles, W 64-bit masks and W ints.
template <int W> struct Vectors;
template <> struct Vectors<2> {
    typedef double D __attribute__((vector_size(16)));
    typedef std::int64_t L __attribute__((vector_size(16)));
    typedef std::int32_t I __attribute__((vector_size(8)));
};
template <> struct Vectors<4> {
    typedef double D __attribute__((vector_size(32)));
    typedef std::int64_t L __attribute__((vector_size(32)));
    typedef std::int32_t I __attribute__((vector_size(16)));
};

// trunc((ln p - ln PLGEN) / ln ratio) of W pressures at or above PLGEN, and where that index is
// certain whatever the rounding of the logarithm (okRow all ones).
template <class F, int W>
__attribute__((always_inline)) inline void scaledRow(const typename Vectors<W>::D& ps, typename Vectors<W>::I& row,
                                                     typename Vectors<W>::L& okRow) {
    using D = typename Vectors<W>::D;
    using M = typename Vectors<W>::L;
    using I = typename Vectors<W>::I;
    // ln p = e ln 2 + ln m with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m - 1) / (m + 1)) by its series
    M bits;
    std::memcpy(&bits, &ps, sizeof bits);
    M e = (bits >> 52) - 1023;
    const M mbits = (bits & 0x000FFFFFFFFFFFFFLL) | 0x3FF0000000000000LL;
    D m;
    std::memcpy(&m, &mbits, sizeof m);
    const M big = m > 1.4142135623730951;
    m = big ? m * 0.5 : m;
    e = e - big;                                       // big is -1 where true
    const M ebits = (e + 1075) | 0x4330000000000000LL; // the double 2^52 + e + 1075, e being small
    D ed;
    std::memcpy(&ed, &ebits, sizeof ed);
    ed = ed - 4503599627370496.0 - 1075.0;
    const D z = (m - 1.0) / (m + 1.0);
    const D z2 = z * z;
    const D series =
        1.0 + z2 * (1.0 / 3 + z2 * (1.0 / 5 + z2 * (1.0 / 7 + z2 * (1.0 / 9 + z2 * (1.0 / 11 + z2 * (1.0 / 13))))));
    const D lnp = ed * 0.69314718055994530942 + 2.0 * z * series;
    const D t = (lnp - F::logPLGEN) * F::logP_RE;
    row = __builtin_convertvector(t, I);
    const D frac = t - __builtin_convertvector(row, D);
    okRow = (t > 0.0) & (frac > kRowMargin) & (frac < 1.0 - kRowMargin);
}

// Cells of W states in the regular part of GEN (PLGEN <= p < min(PUGEN, PSEUDO), XLGEN <= x < XUGEN)
// as the single-column lookup finds them, into L at lane offset j.
// The regular part's columns as the lookup computes them: the x of its first column and the column step in
// hundredths, and the column of each lane's x (lanes with inX false take the column of x = 0).
template <class F>
constexpr double kColumnOffset =
    (F::XLGEN < 0.0 ? -1.0 : 1.0) * static_cast<int>((F::XLGEN < 0.0 ? -F::XLGEN : F::XLGEN) * 100.0 + 0.5);
template <class F> constexpr int kColumnStep = static_cast<int>(F::XINCGEN * 100.0 + 0.5);

template <class F, int W>
__attribute__((always_inline)) inline void regularColumn(const typename Vectors<W>::D& vx,
                                                         const typename Vectors<W>::L& inX, typename Vectors<W>::I& col) {
    using D = typename Vectors<W>::D;
    using I = typename Vectors<W>::I;
    const D xs = inX ? vx : D{};
    col = __builtin_convertvector(((100.0 * xs - kColumnOffset<F>) * F::XINCGEN_RE) * 0.01, I) + F::NX_SUB_EXTEND;
    col = col > F::NXGEN - 2 ? I{} + (F::NXGEN - 2) : col;
}

template <class F, int W> __attribute__((always_inline)) inline void locateRegular(Located& L, int j) {
    using D = typename Vectors<W>::D;
    using M = typename Vectors<W>::L;
    using I = typename Vectors<W>::I;
    constexpr double pTop = F::PUGEN < F::PSEUDO ? F::PUGEN : F::PSEUDO;
    D vp, vx;
    std::memcpy(&vp, L.p + j, sizeof vp);
    std::memcpy(&vx, L.x + j, sizeof vx);
    const M inP = (vp >= F::PLGEN) & (vp < pTop);
    const M inX = (vx >= F::XLGEN) & (vx < F::XUGEN);
    const D ps = inP ? vp : D{} + F::PLGEN * 2.0;
    M okRow;
    I row;
    scaledRow<F, W>(ps, row, okRow);
    row = row > F::NPGEN - 2 ? I{} + (F::NPGEN - 2) : row;
    I col;
    regularColumn<F, W>(vx, inX, col);
    const M ok = inP & inX & okRow;
    const I ok32 = __builtin_convertvector(ok, I); // -1 or 0 per lane
    const I base = ((row * F::NXGEN + col) * F::NGENCOL) & ok32;
    const D x0 = kColumnOffset<F> + __builtin_convertvector(kColumnStep<F> * col, D);
    std::memcpy(L.base + j, &base, sizeof base);
    std::memcpy(L.x0 + j, &x0, sizeof x0);
    std::memcpy(L.fast + j, &ok, sizeof ok);
}

// Bilinear value of column K at W located states, the single-column lookup's arithmetic lane by lane.
template <class F, int W, int K>
__attribute__((always_inline)) inline void interpolateRegular(const Located& L, int j, double* out) {
    using D = typename Vectors<W>::D;
    D vp, vx, x0, p0, p1, v0, v1, v2, v3;
    std::memcpy(&vp, L.p + j, sizeof vp);
    std::memcpy(&vx, L.x + j, sizeof vx);
    std::memcpy(&x0, L.x0 + j, sizeof x0);
    for (int l = 0; l < W; ++l) {
        const float* sw = &F::GEN[L.base[j + l]];
        const float* nw = sw + F::NXGEN * F::NGENCOL;
        p0[l] = sw[0];
        p1[l] = nw[0];
        v0[l] = sw[K];
        v1[l] = sw[K + F::NGENCOL];
        v2[l] = nw[K];
        v3[l] = nw[K + F::NGENCOL];
    }
    const D fp = (vp - p0) / (p1 - p0);
    const D fx = ((100.0 * vx - x0) * F::XINCGEN_RE) * 0.01;
    const D value = v0 * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * v1 + ((1.0 - fx) * fp) * v2 + (fx * fp) * v3;
    std::memcpy(out + j, &value, sizeof value);
}

inline std::size_t chunkLength(const Args& a, std::size_t start) {
    return a.n - start < static_cast<std::size_t>(kChunk) ? a.n - start : static_cast<std::size_t>(kChunk);
}

// The two inputs of the chunk from start on; a short chunk is padded with a harmless state that is never
// written.
template <class F>
__attribute__((always_inline)) inline void readChunkInputs(const Args& a, std::size_t start, double (&first)[kChunk],
                                                           double (&second)[kChunk]) {
    const std::size_t m = chunkLength(a, start);
    if (m == static_cast<std::size_t>(kChunk) && a.in0Stride == sizeof(double) && a.in1Stride == sizeof(double)) {
        std::memcpy(first, a.in0Base + start * sizeof(double), sizeof first);
        std::memcpy(second, a.in1Base + start * sizeof(double), sizeof second);
        return;
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(kChunk); ++j) {
        first[j] = j < m ? a.in0(start + j) : F::PLGEN * 2.0;
        second[j] = j < m ? a.in1(start + j) : 0.0;
    }
}

// Reads, locates and prefetches the chunk of states from start on.
template <class F, int W, int K>
__attribute__((always_inline)) inline void locateChunk(const Args& a, std::size_t start, Located& L) {
    readChunkInputs<F>(a, start, L.p, L.x);
    for (int j = 0; j < kChunk; j += W)
        locateRegular<F, W>(L, j);
    // the lines of the south-west and north-west corners; the east ones follow them in memory
    for (int j = 0; j < kChunk; ++j) {
        const float* sw = &F::GEN[L.base[j]];
        __builtin_prefetch(sw + K);
        __builtin_prefetch(sw + K + F::NXGEN * F::NGENCOL);
    }
}

// Column K at every state of a, written to output 0. scalar(p, x) answers the states the block loop
// leaves to the operation; Post maps the interpolated value to the result (identity, or 1 / v).
template <class F, int W, int K, class Post, class Scalar>
__attribute__((always_inline)) inline void genColumnLoop(const Args& a, const Scalar& scalar) {
    Located chunks[2];
    locateChunk<F, W, K>(a, 0, chunks[0]);
    int current = 0;
    for (std::size_t start = 0; start < a.n; start += kChunk) {
        if (start + kChunk < a.n)
            locateChunk<F, W, K>(a, start + kChunk, chunks[1 - current]);
        const Located& L = chunks[current];
        double value[kChunk];
        for (int j = 0; j < kChunk; j += W)
            interpolateRegular<F, W, K>(L, j, value);
        const std::size_t m = chunkLength(a, start);
        for (std::size_t j = 0; j < m; ++j)
            value[j] = L.fast[j] != 0 ? Post::apply(value[j]) : scalar(L.p[j], L.x[j]);
        if (m == static_cast<std::size_t>(kChunk) && a.outStride[0] == sizeof(double))
            std::memcpy(a.outBase[0] + start * sizeof(double), value, sizeof value);
        else
            for (std::size_t j = 0; j < m; ++j)
                a.put(0, start + j, value[j]);
        current = 1 - current;
    }
}

// ---- lookups at (p, h): the quality from the saturated enthalpies of the row, then the GEN column ----

// A chunk at (p, h): Located's cells, the enthalpies, the SAT offset of the south row and the GEN row.
struct PhLocated : Located {
    double h[kChunk];
    std::int32_t satBase[kChunk];
    std::int32_t genRow[kChunk];
    std::int32_t col[kChunk];
};

// The tables share their pressure rows over the range of GEN, so one row index serves both.
template <class F>
constexpr bool kSharedRows =
    F::PLSAT == F::PLGEN && F::logPLSAT == F::logPLGEN && F::logPsat_RE == F::logP_RE && F::PUGEN <= F::PSEUDO;

// The rows of W pressures (PLGEN <= p < PUGEN, PINCSAT p < PUSAT), as the (p, h) lookups find them.
template <class F, int W> __attribute__((always_inline)) inline void locatePhRows(PhLocated& L, int j) {
    using D = typename Vectors<W>::D;
    using M = typename Vectors<W>::L;
    using I = typename Vectors<W>::I;
    D vp;
    std::memcpy(&vp, L.p + j, sizeof vp);
    const M inP = (vp >= F::PLGEN) & (vp < F::PUGEN) & (F::PINCSAT * vp < F::PUSAT);
    const D ps = inP ? vp : D{} + F::PLGEN * 2.0;
    M okRow;
    I row;
    scaledRow<F, W>(ps, row, okRow);
    const M ok = inP & okRow;
    const I ok32 = __builtin_convertvector(ok, I);
    const I satBase = (row * (F::NXSAT * F::NSATCOL)) & ok32;
    const I genRow = (row > F::NPGEN - 2 ? I{} + (F::NPGEN - 2) : row) & ok32;
    std::memcpy(L.satBase + j, &satBase, sizeof satBase);
    std::memcpy(L.genRow + j, &genRow, sizeof genRow);
    std::memcpy(L.fast + j, &ok, sizeof ok);
}

// x of W states from hl and hv interpolated along p in the x = 0 and x = 1 columns' row pair, then
// their GEN cells as the single-column lookup finds them.
// x_ph of W states whose rows are located: hl and hv along p in the row pair, then (h - hl) / (hv - hl).
template <class F, int W>
__attribute__((always_inline)) inline void phQuality(const PhLocated& L, int j, typename Vectors<W>::D& x) {
    using D = typename Vectors<W>::D;
    D vp, vh, s0, s4, s5, n0, n4, n5;
    std::memcpy(&vp, L.p + j, sizeof vp);
    std::memcpy(&vh, L.h + j, sizeof vh);
    for (int l = 0; l < W; ++l) {
        const float* south = &F::SAT[L.satBase[j + l]];
        const float* north = south + F::NXSAT * F::NSATCOL;
        s0[l] = south[0];
        s4[l] = south[4];
        s5[l] = south[5];
        n0[l] = north[0];
        n4[l] = north[4];
        n5[l] = north[5];
    }
    const D fp = (vp - s0) / (n0 - s0);
    const D hl = n4 * fp + s4 * (1.0 - fp);
    const D hv = n5 * fp + s5 * (1.0 - fp);
    x = (vh - hl) / (hv - hl);
}

template <class F, int W, bool record>
__attribute__((always_inline)) inline void locatePhCells(PhLocated& L, int j) {
    // the record lookups take the last regular column from one step below XUGEN on
    constexpr double xTop = record ? F::XUGEN - F::XINCGEN : F::XUGEN;
    using D = typename Vectors<W>::D;
    using M = typename Vectors<W>::L;
    using I = typename Vectors<W>::I;
    D vx;
    phQuality<F, W>(L, j, vx);
    M fast;
    std::memcpy(&fast, L.fast + j, sizeof fast);
    const M inX = (vx >= F::XLGEN) & (vx < xTop);
    I col;
    regularColumn<F, W>(vx, inX, col);
    I row;
    std::memcpy(&row, L.genRow + j, sizeof row);
    const M ok = fast & inX;
    const I ok32 = __builtin_convertvector(ok, I);
    const I base = ((row * F::NXGEN + col) * F::NGENCOL) & ok32;
    const D x0 = kColumnOffset<F> + __builtin_convertvector(kColumnStep<F> * col, D);
    std::memcpy(L.x + j, &vx, sizeof vx);
    std::memcpy(L.col + j, &col, sizeof col);
    std::memcpy(L.base + j, &base, sizeof base);
    std::memcpy(L.x0 + j, &x0, sizeof x0);
    std::memcpy(L.fast + j, &ok, sizeof ok);
}

template <class F, int W>
__attribute__((always_inline)) inline void readPhRows(const Args& a, std::size_t start, PhLocated& L) {
    readChunkInputs<F>(a, start, L.p, L.h);
    for (int j = 0; j < kChunk; j += W)
        locatePhRows<F, W>(L, j);
    for (int j = 0; j < kChunk; ++j) {
        const float* south = &F::SAT[L.satBase[j]];
        __builtin_prefetch(south);
        __builtin_prefetch(south + 5);
        __builtin_prefetch(south + F::NXSAT * F::NSATCOL);
        __builtin_prefetch(south + F::NXSAT * F::NSATCOL + 5);
    }
}

template <class F, int W, int K> __attribute__((always_inline)) inline void readPhCells(PhLocated& L) {
    for (int j = 0; j < kChunk; j += W)
        locatePhCells<F, W, false>(L, j);
    for (int j = 0; j < kChunk; ++j) {
        const float* sw = &F::GEN[L.base[j]];
        __builtin_prefetch(sw + K);
        __builtin_prefetch(sw + K + F::NXGEN * F::NGENCOL);
    }
}

// No validity flags wanted.
struct NoFlags {
    int operator()(double, double) const { return 0; }
};

// The validity flags of a chunk's states on their GEN cells, for pressures inside the tables and below
// PSEUDO, as computeGenErrorFlag gives them there: the corners of the cell against the valid bounds of
// their rows, x within the table's range, 501 in the dome. Branch-free over the chunk, so that it runs
// several states per vector (random states would mispredict every branch).
// Four states per step with AVX2 gathers; the same comparisons on the same floats and doubles.
template <class F>
__attribute__((target("avx2"))) inline void cellFlagsAvx2(const PhLocated& L, int (&flags)[kChunk]) {
    // 303 where outside, else 501 in the dome, else 0, by the two lane bits (outside, dome)
    constexpr int kByBits[4] = {0, 303, 501, 303};
    const __m128i nx = _mm_set1_epi32(F::NXGEN), width = _mm_set1_epi32(F::NGENCOL), one = _mm_set1_epi32(1);
    const __m128i errWidth = _mm_set1_epi32(F::NERRCOL);
    for (int j = 0; j < kChunk; j += 4) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(L.genRow + j));
        const __m128i col = _mm_loadu_si128(reinterpret_cast<const __m128i*>(L.col + j));
        const __m128i cell = _mm_add_epi32(_mm_mullo_epi32(_mm_add_epi32(_mm_mullo_epi32(row, nx), col), width), one);
        const __m128 xw = _mm_i32gather_ps(F::GEN, cell, 4);
        const __m128 xe = _mm_i32gather_ps(F::GEN, _mm_add_epi32(cell, width), 4);
        const __m128i south = _mm_add_epi32(_mm_mullo_epi32(row, errWidth), one);
        const __m128i north = _mm_add_epi32(south, errWidth);
        const __m128 sLow = _mm_i32gather_ps(F::ERR, south, 4), sHigh = _mm_i32gather_ps(F::ERR + 1, south, 4);
        const __m128 nLow = _mm_i32gather_ps(F::ERR, north, 4), nHigh = _mm_i32gather_ps(F::ERR + 1, north, 4);
        const __m128 corners = _mm_or_ps(_mm_or_ps(_mm_cmp_ps(sLow, xw, _CMP_GT_OQ), _mm_cmp_ps(nLow, xe, _CMP_GT_OQ)),
                                         _mm_or_ps(_mm_cmp_ps(xw, sHigh, _CMP_GT_OQ), _mm_cmp_ps(xe, nHigh, _CMP_GT_OQ)));
        const __m256d x = _mm256_loadu_pd(L.x + j);
        const __m256d inX = _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(F::XLGEN), _CMP_GE_OQ),
                                          _mm256_cmp_pd(x, _mm256_set1_pd(F::XUGEN), _CMP_LE_OQ));
        const __m256d dome = _mm256_and_pd(_mm256_cmp_pd(_mm256_setzero_pd(), x, _CMP_LT_OQ),
                                           _mm256_cmp_pd(x, _mm256_set1_pd(1.0), _CMP_LT_OQ));
        const int outside = _mm_movemask_ps(corners) | (~_mm256_movemask_pd(inX) & 0xF);
        const int inDome = _mm256_movemask_pd(dome);
        for (int l = 0; l < 4; ++l)
            flags[j + l] = kByBits[((outside >> l) & 1) | (((inDome >> l) & 1) << 1)];
    }
}

template <class F> __attribute__((always_inline)) inline void cellFlags(const PhLocated& L, int (&flags)[kChunk]) {
    for (int j = 0; j < kChunk; ++j) {
        const int cell = (L.genRow[j] * F::NXGEN + L.col[j]) * F::NGENCOL + 1;
        const float xw = F::GEN[cell], xe = F::GEN[cell + F::NGENCOL];
        const float* south = &F::ERR[L.genRow[j] * F::NERRCOL];
        const float* north = south + F::NERRCOL;
        const double x = L.x[j];
        const int outside = (south[1] > xw) | (north[1] > xe) | (xw > south[2]) | (xe > north[2]) |
                            !((x >= F::XLGEN) & (x <= F::XUGEN));
        const int dome = (0.0 < x) & (x < 1.0);
        flags[j] = outside * 303 + (1 - outside) * dome * 501;
    }
}

// Column K at (p, x_ph(p, h)) for every state of a: three chunks in flight, one having its SAT rows
// fetched, one its GEN cells, one being interpolated. With a FlagOf other than NoFlags each state's status
// is the validity flag of (p, x_ph(p, h)): that of the located cell for the states the block loop answers
// below the last column, flagOf(p, h) for the others.
template <class F, int W, int K, class Post, class Scalar, class FlagOf = NoFlags>
__attribute__((always_inline)) inline void phColumnLoop(const Args& a, const Scalar& scalar,
                                                        const FlagOf& flagOf = FlagOf{}) {
    if constexpr (!std::is_same<FlagOf, NoFlags>::value)
        if (a.outside != nullptr && a.counted != nullptr)
            *a.counted = true;
    PhLocated chunks[3];
    const std::size_t C = kChunk;
    readPhRows<F, W>(a, 0, chunks[0]);
    if (C < a.n)
        readPhRows<F, W>(a, C, chunks[1]);
    readPhCells<F, W, K>(chunks[0]);
    int current = 0;
    for (std::size_t start = 0; start < a.n; start += C) {
        if (start + 2 * C < a.n)
            readPhRows<F, W>(a, start + 2 * C, chunks[(current + 2) % 3]);
        if (start + C < a.n)
            readPhCells<F, W, K>(chunks[(current + 1) % 3]);
        const PhLocated& L = chunks[current];
        double value[kChunk];
        for (int j = 0; j < kChunk; j += W)
            interpolateRegular<F, W, K>(L, j, value);
        const std::size_t m = chunkLength(a, start);
        for (std::size_t j = 0; j < m; ++j)
            value[j] = L.fast[j] != 0 ? Post::apply(value[j]) : scalar(L.p[j], L.h[j]);
        if constexpr (!std::is_same<FlagOf, NoFlags>::value) {
            int flags[kChunk];
            if constexpr (W == 4)
                cellFlagsAvx2<F>(L, flags);
            else
                cellFlags<F>(L, flags);
            for (std::size_t j = 0; j < m; ++j)
                if (!(L.fast[j] != 0 && L.x[j] < F::XUGEN - F::XINCGEN))
                    flags[j] = flagOf(L.p[j], L.h[j]);
            if (a.outside != nullptr) {
                int counted = 0;
                for (std::size_t j = 0; j < m; ++j)
                    counted += (flags[j] != 0) & (flags[j] != 501);
                *a.outside += counted;
            }
            if (m == C && a.statusStride == sizeof(int))
                std::memcpy(a.statusBase + start * sizeof(int), flags, sizeof flags);
            else
                for (std::size_t j = 0; j < m; ++j)
                    a.putStatus(start + j, flags[j]);
        }
        if (m == C && a.outStride[0] == sizeof(double))
            std::memcpy(a.outBase[0] + start * sizeof(double), value, sizeof value);
        else
            for (std::size_t j = 0; j < m; ++j)
                a.put(0, start + j, value[j]);
        current = (current + 1) % 3;
    }
}

template <class F, int K, class Post, class Scalar, class FlagOf = NoFlags>
__attribute__((target("avx2"))) void phColumnAvx2(const Args& a, const Scalar& scalar, const FlagOf& flagOf = FlagOf{}) {
    phColumnLoop<F, 4, K, Post>(a, scalar, flagOf);
}
template <class F, int K, class Post, class Scalar, class FlagOf = NoFlags>
void phColumnBaseline(const Args& a, const Scalar& scalar, const FlagOf& flagOf = FlagOf{}) {
    phColumnLoop<F, 2, K, Post>(a, scalar, flagOf);
}
template <class F, int K, class Post, class Scalar, class FlagOf = NoFlags>
void phColumn(const Args& a, const Scalar& scalar, const FlagOf& flagOf = FlagOf{}) {
    if (__builtin_cpu_supports("avx2"))
        phColumnAvx2<F, K, Post>(a, scalar, flagOf);
    else
        phColumnBaseline<F, K, Post>(a, scalar, flagOf);
}

// x_ph at every state of a: the SAT rows of one chunk fetched while the chunk before is computed.
template <class F, int W, class Scalar>
__attribute__((always_inline)) inline void phQualityLoop(const Args& a, const Scalar& scalar) {
    using D = typename Vectors<W>::D;
    PhLocated chunks[2];
    const std::size_t C = kChunk;
    readPhRows<F, W>(a, 0, chunks[0]);
    int current = 0;
    for (std::size_t start = 0; start < a.n; start += C) {
        if (start + C < a.n)
            readPhRows<F, W>(a, start + C, chunks[1 - current]);
        const PhLocated& L = chunks[current];
        double value[kChunk];
        for (int j = 0; j < kChunk; j += W) {
            D x;
            phQuality<F, W>(L, j, x);
            std::memcpy(value + j, &x, sizeof x);
        }
        const std::size_t m = chunkLength(a, start);
        for (std::size_t j = 0; j < m; ++j)
            value[j] = L.fast[j] != 0 ? value[j] : scalar(L.p[j], L.h[j]);
        if (m == C && a.outStride[0] == sizeof(double))
            std::memcpy(a.outBase[0] + start * sizeof(double), value, sizeof value);
        else
            for (std::size_t j = 0; j < m; ++j)
                a.put(0, start + j, value[j]);
        current = 1 - current;
    }
}

template <class F, class Scalar> __attribute__((target("avx2"))) void phQualityAvx2(const Args& a, const Scalar& scalar) {
    phQualityLoop<F, 4>(a, scalar);
}
template <class F, class Scalar> void phQualityBaseline(const Args& a, const Scalar& scalar) {
    phQualityLoop<F, 2>(a, scalar);
}
template <class F, class Scalar> void phQualityOf(const Args& a, const Scalar& scalar) {
    if (__builtin_cpu_supports("avx2"))
        phQualityAvx2<F>(a, scalar);
    else
        phQualityBaseline<F>(a, scalar);
}

// ---- the general record at (p, h) ----

// Record values of W located states: the cell's corner pressures and stored south-west x, one pair
// of fractions, every column 2 to 13 bilinear, as the record lookup does it.
template <class F, int W, int first = 2, int last = 13>
__attribute__((always_inline)) inline void interpolateRecord(const PhLocated& L, int j, double (*value)[kChunk]) {
    using D = typename Vectors<W>::D;
    D vp, vx, p0, p1, x0;
    std::memcpy(&vp, L.p + j, sizeof vp);
    std::memcpy(&vx, L.x + j, sizeof vx);
    for (int l = 0; l < W; ++l) {
        const float* sw = &F::GEN[L.base[j + l]];
        p0[l] = sw[0];
        x0[l] = sw[1];
        p1[l] = sw[F::NXGEN * F::NGENCOL];
    }
    const D fp = (vp - p0) / (p1 - p0);
    const D fx = (vx - x0) * F::XINCGEN_RE;
    const D wsw = (1.0 - fp) * (1.0 - fx), wse = (1.0 - fp) * fx, wnw = (1.0 - fx) * fp, wne = fx * fp;
    for (int k = first; k <= last; ++k) {
        D v0, v1, v2, v3;
        for (int l = 0; l < W; ++l) {
            const float* sw = &F::GEN[L.base[j + l] + k];
            const float* nw = sw + F::NXGEN * F::NGENCOL;
            v0[l] = sw[0];
            v1[l] = sw[F::NGENCOL];
            v2[l] = nw[0];
            v3[l] = nw[F::NGENCOL];
        }
        const D v = v0 * wsw + wse * v1 + wnw * v2 + wne * v3;
        std::memcpy(&value[k][j], &v, sizeof v);
    }
}

template <class F, int W> __attribute__((always_inline)) inline void readPhRecordCells(PhLocated& L) {
    for (int j = 0; j < kChunk; j += W)
        locatePhCells<F, W, true>(L, j);
    // columns 0 to 17 of the south-west and south-east corners, in each of the two rows
    for (int j = 0; j < kChunk; ++j) {
        const float* sw = &F::GEN[L.base[j]];
        const float* nw = sw + F::NXGEN * F::NGENCOL;
        __builtin_prefetch(sw);
        __builtin_prefetch(sw + 16);
        __builtin_prefetch(sw + 2 * F::NGENCOL - 1);
        __builtin_prefetch(nw);
        __builtin_prefetch(nw + 16);
        __builtin_prefetch(nw + 2 * F::NGENCOL - 1);
    }
}

// The general record at (p, x_ph(p, h)) for every state of a: outputs p, x, then the GEN columns in
// the record's order; the status from the engine's own flag of the cell. scalar(p, h, fields, status)
// answers the states the block loop leaves to the operation, fields in the same order.
template <class F, class R, int W, class Scalar>
__attribute__((always_inline)) inline void phRecordLoop(const Args& a, const Scalar& scalar) {
    static constexpr int kColumnOfOutput[14] = {-1, -1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7};
    PhLocated chunks[3];
    const std::size_t C = kChunk;
    readPhRows<F, W>(a, 0, chunks[0]);
    if (C < a.n)
        readPhRows<F, W>(a, C, chunks[1]);
    readPhRecordCells<F, W>(chunks[0]);
    int current = 0;
    for (std::size_t start = 0; start < a.n; start += C) {
        if (start + 2 * C < a.n)
            readPhRows<F, W>(a, start + 2 * C, chunks[(current + 2) % 3]);
        if (start + C < a.n)
            readPhRecordCells<F, W>(chunks[(current + 1) % 3]);
        const PhLocated& L = chunks[current];
        double value[14][kChunk];
        for (int j = 0; j < kChunk; j += W)
            interpolateRecord<F, W>(L, j, value);
        const std::size_t m = chunkLength(a, start);
        for (std::size_t j = 0; j < m; ++j) {
            double fields[14];
            int status = 0;
            if (L.fast[j] != 0) {
                fields[0] = L.p[j];
                fields[1] = L.x[j];
                for (int k = 2; k < 14; ++k)
                    fields[k] = value[kColumnOfOutput[k]][j];
                status = R::computeGenErrorFlag(L.p[j], L.x[j], L.genRow[j], L.col[j]);
            } else {
                scalar(L.p[j], L.h[j], fields, status);
            }
            for (int k = 0; k < 14; ++k)
                a.put(k, start + j, fields[k]);
            a.putStatus(start + j, status);
        }
        current = (current + 1) % 3;
    }
}

template <class F, class Scalar>
__attribute__((target("avx2"))) void phRecordAvx2(const Args& a, const Scalar& scalar) {
    phRecordLoop<F, F, 4>(a, scalar);
}
template <class F, class Scalar> void phRecordBaseline(const Args& a, const Scalar& scalar) {
    phRecordLoop<F, F, 2>(a, scalar);
}
template <class F, class Scalar> void phRecord(const Args& a, const Scalar& scalar) {
    if (__builtin_cpu_supports("avx2"))
        phRecordAvx2<F>(a, scalar);
    else
        phRecordBaseline<F>(a, scalar);
}

// ---- general records at (p, x) ----

// The record lookup's cells of W states at (p, x): x below the last regular column's start.
template <class F, int W> __attribute__((always_inline)) inline void locatePxRecord(PhLocated& L, int j) {
    using D = typename Vectors<W>::D;
    using M = typename Vectors<W>::L;
    using I = typename Vectors<W>::I;
    constexpr double pTop = F::PUGEN < F::PSEUDO ? F::PUGEN : F::PSEUDO;
    D vp, vx;
    std::memcpy(&vp, L.p + j, sizeof vp);
    std::memcpy(&vx, L.x + j, sizeof vx);
    const M inP = (vp >= F::PLGEN) & (vp < pTop);
    const M inX = (vx >= F::XLGEN) & (vx < F::XUGEN - F::XINCGEN);
    const D ps = inP ? vp : D{} + F::PLGEN * 2.0;
    M okRow;
    I row;
    scaledRow<F, W>(ps, row, okRow);
    row = row > F::NPGEN - 2 ? I{} + (F::NPGEN - 2) : row;
    I col;
    regularColumn<F, W>(vx, inX, col);
    const M ok = inP & inX & okRow;
    const I ok32 = __builtin_convertvector(ok, I);
    row = row & ok32;
    col = col & ok32;
    const I base = (row * F::NXGEN + col) * F::NGENCOL;
    std::memcpy(L.genRow + j, &row, sizeof row);
    std::memcpy(L.col + j, &col, sizeof col);
    std::memcpy(L.base + j, &base, sizeof base);
    std::memcpy(L.fast + j, &ok, sizeof ok);
}

template <class F, int W>
__attribute__((always_inline)) inline void readPxRecordCells(const Args& a, std::size_t start, PhLocated& L) {
    readChunkInputs<F>(a, start, L.p, L.x);
    for (int j = 0; j < kChunk; j += W)
        locatePxRecord<F, W>(L, j);
    for (int j = 0; j < kChunk; ++j) {
        const float* sw = &F::GEN[L.base[j]];
        const float* nw = sw + F::NXGEN * F::NGENCOL;
        __builtin_prefetch(sw);
        __builtin_prefetch(sw + 16);
        __builtin_prefetch(sw + 2 * F::NGENCOL - 1);
        __builtin_prefetch(nw);
        __builtin_prefetch(nw + 16);
        __builtin_prefetch(nw + 2 * F::NGENCOL - 1);
    }
}

// The general list of the record operations at (p, x): GEN columns first..last, written as the outputs
// in the order of Layout::kColumn; the status from the engine's own flag of the cell. scalar(p, x,
// fields, status) answers the states the block loop leaves to the operation, fields in output order.
template <class F, class R, int W, class Layout, class Scalar>
__attribute__((always_inline)) inline void pxRecordLoop(const Args& a, const Scalar& scalar) {
    PhLocated chunks[2];
    const std::size_t C = kChunk;
    readPxRecordCells<F, W>(a, 0, chunks[0]);
    int current = 0;
    for (std::size_t start = 0; start < a.n; start += C) {
        if (start + C < a.n)
            readPxRecordCells<F, W>(a, start + C, chunks[1 - current]);
        const PhLocated& L = chunks[current];
        double value[Layout::kLast + 1][kChunk];
        for (int j = 0; j < kChunk; j += W)
            interpolateRecord<F, W, Layout::kFirst, Layout::kLast>(L, j, value);
        const std::size_t m = chunkLength(a, start);
        for (std::size_t j = 0; j < m; ++j) {
            double fields[Layout::kCount];
            int status = 0;
            if (L.fast[j] != 0) {
                for (int k = 0; k < Layout::kCount; ++k)
                    fields[k] = value[Layout::kColumn[k]][j];
                status = R::computeGenErrorFlag(L.p[j], L.x[j], L.genRow[j], L.col[j]);
            } else {
                scalar(L.p[j], L.x[j], fields, status);
            }
            for (int k = 0; k < Layout::kCount; ++k)
                a.put(k, start + j, fields[k]);
            a.putStatus(start + j, status);
        }
        current = 1 - current;
    }
}

// The outputs of computeGenValues_px (the GenRefProperties record) and of computeGenValues2_px.
struct GeneralList {
    static constexpr int kFirst = 2, kLast = 13, kCount = 12;
    static constexpr int kColumn[kCount] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7};
};
struct ShortList {
    static constexpr int kFirst = 2, kLast = 6, kCount = 5;
    static constexpr int kColumn[kCount] = {2, 3, 4, 5, 6};
};

template <class F, class Layout, class Scalar>
__attribute__((target("avx2"))) void pxRecordAvx2(const Args& a, const Scalar& scalar) {
    pxRecordLoop<F, F, 4, Layout>(a, scalar);
}
template <class F, class Layout, class Scalar> void pxRecordBaseline(const Args& a, const Scalar& scalar) {
    pxRecordLoop<F, F, 2, Layout>(a, scalar);
}
template <class F, class Layout, class Scalar> void pxRecord(const Args& a, const Scalar& scalar) {
    if (__builtin_cpu_supports("avx2"))
        pxRecordAvx2<F, Layout>(a, scalar);
    else
        pxRecordBaseline<F, Layout>(a, scalar);
}

// The loop compiled for AVX2 (four states per vector) and for the x86-64 baseline (two).
template <class F, int K, class Post, class Scalar>
__attribute__((target("avx2"))) void genColumnAvx2(const Args& a, const Scalar& scalar) {
    genColumnLoop<F, 4, K, Post>(a, scalar);
}
template <class F, int K, class Post, class Scalar> void genColumnBaseline(const Args& a, const Scalar& scalar) {
    genColumnLoop<F, 2, K, Post>(a, scalar);
}
template <class F, int K, class Post, class Scalar> void genColumn(const Args& a, const Scalar& scalar) {
    if (__builtin_cpu_supports("avx2"))
        genColumnAvx2<F, K, Post>(a, scalar);
    else
        genColumnBaseline<F, K, Post>(a, scalar);
}

struct Identity {
    static double apply(double v) { return v; }
};
struct Reciprocal {
    static double apply(double v) { return 1.0 / v; }
};

// A loop of its own for operation Op on concrete class C; without one the generic loop runs.
template <class Op, class C> struct Kernel {
    static constexpr bool available = false;
};

} // namespace vuvbatch
