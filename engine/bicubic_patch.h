#pragma once
// The bicubic patch of general-table columns on one cell, built for several columns at once: the hot-path
// form of the stencil operations of bicubic.h, with the same numbers bit for bit.
//
// A patch needs, per column, the 16 stencil values around the cell, the pseudo-critical and saturation-line
// cuts, the corner derivatives and the 16 coefficients. The stencil is located once and the coordinates are
// shared by all columns; each point's columns lie next to each other in the table, so one pass reads them
// all. Every corner derivative is computed once, on the final stencil, from the same operands in the same
// order as the stencil operations (which compute the centred set and then overwrite some of it), and each
// arithmetic step runs over all columns in a loop the compiler vectorises; a column's own operations keep
// their order and rounding, so the result does not depend on how many columns share the pass.
//
// Corner order SW, NW, NE, SE at stencil (i, j) = (0,0), (1,0), (1,1), (0,1); stencil rows and columns
// -1..2 are stored at index i + 1 and j + 1.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <type_traits>
#include <utility>

#include "R1233zd.h"
#include "bicubic_weights.h"

namespace RefrigerantProperties {
namespace gen_patch {

using bicubic_weights::kWeights;

// One term s = w * q + s of row I. Zero weights are left out and unit weights need no multiplication: for
// finite data neither changes a bit of the ordered sum (s is never -0, so adding a signed zero is a no-op).
// Terms from K = Terms on multiply data known to be a signed zero and are left out for the same reason.
template <int I, int K, int N, int Terms, class T>
__attribute__((always_inline)) inline void weightedTerm(T (&s)[N], const T (&q)[16][N]) {
    constexpr int w = K < Terms ? kWeights[I][K] : 0;
    for (int n = 0; n < N; ++n) {
        if constexpr (w == 1)
            s[n] = q[K][n] + s[n];
        else if constexpr (w == -1)
            s[n] = -q[K][n] + s[n];
        else if constexpr (w != 0)
            s[n] = static_cast<double>(w) * q[K][n] + s[n];
    }
}
template <int I, int N, int Terms, class T, int... K>
__attribute__((always_inline)) inline void weightedRow(const T (&q)[16][N], T (&c)[N],
                                                       std::integer_sequence<int, K...>) {
    T s[N];
    for (int n = 0; n < N; ++n)
        s[n] = T{};
    (weightedTerm<I, K, N, Terms>(s, q), ...);
    for (int n = 0; n < N; ++n)
        c[n] = s[n];
}
template <int N, int Terms = 16, class T, int... I>
__attribute__((always_inline)) inline void weightedRows(const T (&q)[16][N], T (&c)[16][N],
                                                        std::integer_sequence<int, I...>) {
    (weightedRow<I, N, Terms>(q, c[I], std::make_integer_sequence<int, 16>{}), ...);
}

// Two lanes of doubles: each lane rounds exactly as the scalar operation would.
typedef double Lanes __attribute__((vector_size(16)));
// Four and eight lanes, one group of columns in every operation of the AVX2 and the AVX-512 copy (with them only).
typedef double Lanes4 __attribute__((vector_size(32)));
typedef double Lanes8 __attribute__((vector_size(64)));
constexpr int kEightLanes = 8;

// Columns per element: a double holds one, a vector of lanes one per lane.
template <class T> constexpr int kLanesOf = sizeof(T) / sizeof(double);

constexpr bool sameTerms(int a, int b) {
    for (int k = 0; k < 16; ++k)
        if ((kWeights[a][k] == 0) != (kWeights[b][k] == 0))
            return false;
    return true;
}

// Rows I1 and I2 of one column in two lanes: they multiply the same q, so each term is one lane operation.
// A weight of 1 or -1 multiplies exactly, as the scalar form's addition or subtraction does.
template <int I1, int I2, int K, int Terms>
__attribute__((always_inline)) inline void pairedTerm(Lanes &s, const double (&q)[16][1]) {
    constexpr int w1 = kWeights[I1][K], w2 = kWeights[I2][K];
    if constexpr (w1 != 0 && K < Terms) {
        const Lanes w = {static_cast<double>(w1), static_cast<double>(w2)};
        s = w * q[K][0] + s;
    }
}
template <int I1, int I2, int Terms, int... K>
__attribute__((always_inline)) inline void pairedRows(const double (&q)[16][1], double (&c)[16][1],
                                                      std::integer_sequence<int, K...>) {
    static_assert(sameTerms(I1, I2), "paired rows multiply the same q");
    Lanes s = {0.0, 0.0};
    (pairedTerm<I1, I2, K, Terms>(s, q), ...);
    c[I1][0] = s[0];
    c[I2][0] = s[1];
}

// The coefficients of one column, rows with the same terms in pairs.
template <int Terms = 16>
__attribute__((always_inline)) inline void weightedRowsOfOne(const double (&q)[16][1], double (&c)[16][1]) {
    using Rows = std::make_integer_sequence<int, 16>;
    weightedRow<0, 1, Terms>(q, c[0], Rows{});
    weightedRow<1, 1, Terms>(q, c[1], Rows{});
    weightedRow<4, 1, Terms>(q, c[4], Rows{});
    weightedRow<5, 1, Terms>(q, c[5], Rows{});
    pairedRows<2, 3, Terms>(q, c, Rows{});
    pairedRows<6, 7, Terms>(q, c, Rows{});
    pairedRows<8, 12, Terms>(q, c, Rows{});
    pairedRows<9, 13, Terms>(q, c, Rows{});
    pairedRows<10, 11, Terms>(q, c, Rows{});
    pairedRows<14, 15, Terms>(q, c, Rows{});
}

// Which saturation-line treatment a general-table column gets.
enum class Rule {
    none,
    phaseBoundaries, // cells next to x = 0 and x = 1 cut just inside the single-phase side
    insideDome,      // cells next to x = 0 cut just inside the two-phase side
    oneSided,        // x slopes at the lines taken from inside the cell, stencil unchanged
};

// The single-column path (scalar lookups, partial derivatives) and the record path differ only in the
// rule of the transport columns.
inline Rule ruleOf(int k, bool recordPath) {
    if (k == 2)
        return Rule::phaseBoundaries;
    if (k == 4)
        return Rule::insideDome;
    if (k >= 8 && k <= 11)
        return recordPath ? Rule::phaseBoundaries : Rule::oneSided;
    if (k == 13 && !recordPath)
        return Rule::oneSided;
    return Rule::none;
}

template <class F> struct Cuts {
    static constexpr double kLiquidShift = -1e-4;
    static constexpr double kDomeShift = 1e-4;
    static constexpr double kVapourShift = 1.0001;
    static constexpr double kPseudoLimit = F::PSEUDO - 100.0;

    // Column of 100 x in whole hundredths, as the cell location computes it.
    static constexpr int columnOfHundredths(double hundredths) {
        double magnitude = F::XLGEN < 0 ? -F::XLGEN : F::XLGEN;
        double off = (F::XLGEN < 0 ? -1.0 : 1.0) * static_cast<int>(magnitude * 100.0 + 0.5);
        return F::NX_SUB_EXTEND + static_cast<int>(((hundredths - off) * F::XINCGEN_RE) * 0.01);
    }
    static constexpr int kLiquidLine = columnOfHundredths(0.0);
    static constexpr int kVapourLine = columnOfHundredths(100.0);

    // No rule changes anything in a cell that does not touch a saturation-line column.
    static bool regular(int col) {
        return col + 1 != kLiquidLine && col != kLiquidLine && col + 1 != kVapourLine && col != kVapourLine;
    }
};

// What the cuts do to the stencil of one cell at one state.
struct Shape {
    enum Pseudo { noRowMove, northToLimit, southToLimit, rowTwoToLimit } pseudo = noRowMove;
    // Column moves: copyEastMoveOne copies column 1 into 2 and moves 1 onto the line through 0 and 1;
    // copyWestMoveZero copies 0 into -1 and moves 0 onto the line through 0 and 1; moveWest moves -1 onto the
    // line through 0 and -1; moveEast moves 2 onto the line through 1 and 2.
    enum Column { noColumnMove, copyEastMoveOne, copyWestMoveZero, moveWest, moveEast } column = noColumnMove;
    double xi = 0.0;
    // Corners whose x slope and cross derivative take the column pair (pairA, pairB) instead of the centred one.
    enum Corners { noPair, westCorners, eastCorners } pairCorners = noPair;
    int pairA = 0, pairB = 0;
};

template <class F>
__attribute__((always_inline)) inline Shape shapeOf(Rule rule, int row, int col, double p, double x) {
    using C = Cuts<F>;
    Shape s;
    if (row + 1 == F::N_SUB_LOW)
        s.pseudo = p < C::kPseudoLimit ? Shape::northToLimit : Shape::southToLimit;
    else if (row + 2 == F::N_SUB_LOW)
        s.pseudo = Shape::rowTwoToLimit;
    auto column = [&s](Shape::Column op, double xi) {
        s.column = op;
        s.xi = xi;
    };
    auto pairs = [&s](Shape::Corners corners, int a, int b) {
        s.pairCorners = corners;
        s.pairA = a;
        s.pairB = b;
    };
    switch (rule) {
    case Rule::none:
        break;
    case Rule::phaseBoundaries:
        if (col + 1 == C::kLiquidLine) {
            if (x < C::kLiquidShift) {
                column(Shape::copyEastMoveOne, C::kLiquidShift);
            } else {
                column(Shape::copyWestMoveZero, C::kLiquidShift);
                pairs(Shape::eastCorners, 2, 1);
            }
        } else if (col == C::kLiquidLine) {
            column(Shape::moveWest, C::kLiquidShift);
            pairs(Shape::westCorners, 1, 0);
        } else if (col == C::kVapourLine) {
            if (x < C::kVapourShift) {
                column(Shape::copyEastMoveOne, C::kVapourShift);
                pairs(Shape::westCorners, 0, -1);
            } else {
                column(Shape::copyWestMoveZero, C::kVapourShift);
            }
        } else if (col + 1 == C::kVapourLine) {
            column(Shape::moveEast, C::kVapourShift);
            pairs(Shape::eastCorners, 1, 0);
        }
        break;
    case Rule::insideDome:
        if (col == C::kLiquidLine) {
            if (x < C::kDomeShift) {
                column(Shape::copyEastMoveOne, C::kDomeShift);
                pairs(Shape::westCorners, 0, -1);
            } else {
                column(Shape::copyWestMoveZero, C::kDomeShift);
            }
        } else if (col + 1 == C::kLiquidLine) {
            column(Shape::moveEast, C::kDomeShift);
            pairs(Shape::eastCorners, 1, 0);
        }
        break;
    case Rule::oneSided:
        if (col + 1 == C::kLiquidLine)
            pairs(Shape::eastCorners, 1, 0);
        else if (col == C::kVapourLine)
            pairs(Shape::westCorners, 1, 0);
        break;
    }
    return s;
}

// The coefficients of N columns (or N groups of columns, one per lane of T) on one cell, with the patch origin
// and size they share.
template <int N, class T = double> struct Patch {
    double pl, xl, dp, dx;
    T c[16][N];
};

template <int N, class T = double> struct Stencil {
    double P[4];  // pressure of stencil rows -1..2
    double X[4];  // x of stencil columns -1..2
    T V[4][4][N]; // [row + 1][column + 1][caller's column or group]
};

template <class F> inline double gen(int r, int c, int k) {
    return static_cast<double>(F::GEN[(static_cast<long>(r) * F::NXGEN + c) * F::NGENCOL + k]);
}

// The values of columns ks at one point of a table, as doubles.
template <int N>
__attribute__((always_inline)) inline void readPoint(double (&v)[N], const float *point, const int (&ks)[N],
                                                     bool consecutive) {
    if (consecutive) {
        const float *run = point + ks[0];
        for (int n = 0; n < N; ++n)
            v[n] = static_cast<double>(run[n]);
    } else {
        for (int n = 0; n < N; ++n)
            v[n] = static_cast<double>(point[ks[n]]);
    }
}
// The same for N groups of columns, one per vector V, ks listed group by group; a group in one run is one load.
__attribute__((target("avx2"))) inline void readRun(Lanes4 &v, const float *run) {
    v = _mm256_cvtps_pd(_mm_loadu_ps(run));
}
__attribute__((target("avx512f"))) inline void readRun(Lanes8 &v, const float *run) {
    v = _mm512_maskz_cvtps_pd(0xff, _mm256_loadu_ps(run));
}
template <class V, int N>
__attribute__((always_inline)) inline void readPoint(V (&v)[N], const float *point, const int (&ks)[N * kLanesOf<V>],
                                                     const bool (&consecutive)[N]) {
    for (int n = 0; n < N; ++n) {
        const int *group = ks + kLanesOf<V> * n;
        if (consecutive[n]) {
            readRun(v[n], point + group[0]);
        } else {
            for (int i = 0; i < kLanesOf<V>; ++i)
                v[n][i] = static_cast<double>(point[group[i]]);
        }
    }
}
inline bool consecutiveColumns(const int *ks, int n) {
    bool consecutive = true;
    for (int i = 1; i < n; ++i)
        consecutive = consecutive && ks[i] == ks[0] + i;
    return consecutive;
}
// Whether the columns of each element lie next to each other: then one run of floats per point.
template <int N, class T> struct Runs {
    explicit Runs(const int *ks) {
        for (int n = 0; n < N; ++n)
            each[n] = consecutiveColumns(ks + kLanesOf<T> * n, kLanesOf<T>);
    }
    bool each[N];
};
template <int N> struct Runs<N, double> {
    explicit Runs(const int *ks) : each(consecutiveColumns(ks, N)) {}
    bool each;
};

// Reads the stencil of columns ks around cell (row, col). Points beyond the table edge get the straight-line
// continuation of the two nearest lines, which keeps every difference finite; no result depends on them.
template <class F, int N, class T>
__attribute__((always_inline)) inline void readStencil(Stencil<N, T> &s, const int (&ks)[N * kLanesOf<T>], int row,
                                                       int col) {
    const bool firstRow = row == 0, lastRow = row == F::NPGEN - 2;
    const bool firstCol = col == 0, lastCol = col == F::NXGEN - 2;
    const int c0 = firstCol ? 1 : 0, c1 = lastCol ? 2 : 3;
    // Every point is read, those beyond the edge from the nearest line, which the continuation overwrites:
    // the same reads for every cell. A record's columns usually lie next to each other in every point.
    const Runs<N, T> runs(ks);
    long rowAt[4], colAt[4];
    for (int i = 0; i < 4; ++i) {
        rowAt[i] = static_cast<long>(std::clamp(row + i - 1, 0, F::NPGEN - 1)) * F::NXGEN;
        colAt[i] = std::clamp(col + i - 1, 0, F::NXGEN - 1);
    }
    for (int i = 0; i < 4; ++i) {
        s.P[i] = static_cast<double>(F::GEN[(rowAt[i] + col) * F::NGENCOL]);
        s.X[i] = static_cast<double>(F::GEN[(static_cast<long>(row) * F::NXGEN + colAt[i]) * F::NGENCOL + 1]);
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            readPoint(s.V[r][c], &F::GEN[(rowAt[r] + colAt[c]) * F::NGENCOL], ks, runs.each);
    if (__builtin_expect(!(firstRow | lastRow | firstCol | lastCol), 1))
        return;
    auto continueRow = [&s, c0, c1 ](int to, int from, int next) __attribute__((always_inline)) {
        for (int c = c0; c <= c1; ++c)
            for (int n = 0; n < N; ++n)
                s.V[to][c][n] = 2.0 * s.V[from][c][n] - s.V[next][c][n];
        s.P[to] = 2.0 * s.P[from] - s.P[next];
    };
    auto continueCol = [&s](int to, int from, int next) __attribute__((always_inline)) {
        for (int r = 0; r < 4; ++r)
            for (int n = 0; n < N; ++n)
                s.V[r][to][n] = 2.0 * s.V[r][from][n] - s.V[r][next][n];
        s.X[to] = 2.0 * s.X[from] - s.X[next];
    };
    if (firstRow)
        continueRow(0, 1, 2);
    if (lastRow)
        continueRow(3, 2, 1);
    if (firstCol)
        continueCol(0, 1, 2);
    if (lastCol)
        continueCol(3, 2, 1);
}

// Moves stencil row i (index) onto the straight line through rows a and b, at pressure pi.
template <int N, class T>
__attribute__((always_inline)) inline void moveRow(Stencil<N, T> &s, int i, int a, int b, double pi) {
    const double pa = s.P[a], pb = s.P[b];
    for (int c = 0; c < 4; ++c)
        for (int n = 0; n < N; ++n)
            s.V[i][c][n] = ((s.V[a][c][n] - s.V[b][c][n]) * (pi - pa)) / (pa - pb) + s.V[a][c][n];
    s.P[i] = pi;
}
template <int N, class T> __attribute__((always_inline)) inline void copyRow(Stencil<N, T> &s, int to, int from) {
    for (int c = 0; c < 4; ++c)
        for (int n = 0; n < N; ++n)
            s.V[to][c][n] = s.V[from][c][n];
    s.P[to] = s.P[from];
}
template <int N, class T>
__attribute__((always_inline)) inline void moveColumn(Stencil<N, T> &s, int j, int a, int b, double xi) {
    const double xa = s.X[a], xb = s.X[b];
    for (int r = 0; r < 4; ++r)
        for (int n = 0; n < N; ++n)
            s.V[r][j][n] = ((s.V[r][a][n] - s.V[r][b][n]) * (xi - xa)) / (xa - xb) + s.V[r][a][n];
    s.X[j] = xi;
}
template <int N, class T> __attribute__((always_inline)) inline void copyColumn(Stencil<N, T> &s, int to, int from) {
    for (int r = 0; r < 4; ++r)
        for (int n = 0; n < N; ++n)
            s.V[r][to][n] = s.V[r][from][n];
    s.X[to] = s.X[from];
}

template <class F, int N, class T>
__attribute__((always_inline)) inline void applyShape(Stencil<N, T> &s, const Shape &shape) {
    using C = Cuts<F>;
    switch (shape.pseudo) {
    case Shape::noRowMove:
        break;
    case Shape::northToLimit:
        copyRow(s, 3, 2);
        moveRow(s, 2, 1, 2, C::kPseudoLimit);
        break;
    case Shape::southToLimit:
        copyRow(s, 0, 1);
        moveRow(s, 1, 2, 1, C::kPseudoLimit);
        break;
    case Shape::rowTwoToLimit:
        moveRow(s, 3, 2, 3, C::kPseudoLimit);
        break;
    }
    switch (shape.column) {
    case Shape::noColumnMove:
        break;
    case Shape::copyEastMoveOne:
        copyColumn(s, 3, 2);
        moveColumn(s, 2, 1, 2, shape.xi);
        break;
    case Shape::copyWestMoveZero:
        copyColumn(s, 0, 1);
        moveColumn(s, 1, 1, 2, shape.xi);
        break;
    case Shape::moveWest:
        moveColumn(s, 0, 1, 0, shape.xi);
        break;
    case Shape::moveEast:
        moveColumn(s, 3, 2, 3, shape.xi);
        break;
    }
}

// Corner derivatives y1 (along p), y2 (along x), y12 (cross) of N columns on the final stencil.
template <int N, class T = double> struct Derivatives { T y1[4][N], y2[4][N], y12[4][N]; };

// Slope along x in stencil row r (index) between stencil columns a and b (indices), all columns.
template <int N, class T>
__attribute__((always_inline)) inline void slopeX(const Stencil<N, T> &s, int r, int a, int b, T (&out)[N]) {
    const double d = s.X[a] - s.X[b];
    for (int n = 0; n < N; ++n)
        out[n] = (s.V[r][a][n] - s.V[r][b][n]) / d;
}

// Centred pairs at every corner, the common case: each row's two x slopes serve two corners.
template <int N, class T>
__attribute__((always_inline)) inline void centredDerivatives(const Stencil<N, T> &s, Derivatives<N, T> &d) {
    T wide[4][N], east[4][N]; // slopes over columns (1, -1) and (2, 0), per stencil row
    for (int r = 0; r < 4; ++r) {
        slopeX(s, r, 2, 0, wide[r]);
        slopeX(s, r, 3, 1, east[r]);
    }
    const double dpSouth = s.P[2] - s.P[0]; // rows (1, -1)
    const double dpNorth = s.P[3] - s.P[1]; // rows (2, 0)
    for (int n = 0; n < N; ++n) {
        d.y1[0][n] = (s.V[2][1][n] - s.V[0][1][n]) / dpSouth;
        d.y1[1][n] = (s.V[3][1][n] - s.V[1][1][n]) / dpNorth;
        d.y1[2][n] = (s.V[3][2][n] - s.V[1][2][n]) / dpNorth;
        d.y1[3][n] = (s.V[2][2][n] - s.V[0][2][n]) / dpSouth;
        d.y2[0][n] = wide[1][n];
        d.y2[1][n] = wide[2][n];
        d.y2[2][n] = east[2][n];
        d.y2[3][n] = east[1][n];
        d.y12[0][n] = (wide[2][n] - wide[0][n]) / dpSouth;
        d.y12[1][n] = (wide[3][n] - wide[1][n]) / dpNorth;
        d.y12[2][n] = (east[3][n] - east[1][n]) / dpNorth;
        d.y12[3][n] = (east[2][n] - east[0][n]) / dpSouth;
    }
}

// The same for one column, with the divisions paired into lanes.
__attribute__((always_inline)) inline void centredDerivatives(const Stencil<1> &s, Derivatives<1> &d) {
    auto v = [&s](int r, int c) { return s.V[r][c][0]; };
    const double wideStep = s.X[2] - s.X[0], eastStep = s.X[3] - s.X[1];
    const Lanes wide01 = Lanes{v(0, 2) - v(0, 0), v(1, 2) - v(1, 0)} / wideStep;
    const Lanes wide23 = Lanes{v(2, 2) - v(2, 0), v(3, 2) - v(3, 0)} / wideStep;
    const Lanes east01 = Lanes{v(0, 3) - v(0, 1), v(1, 3) - v(1, 1)} / eastStep;
    const Lanes east23 = Lanes{v(2, 3) - v(2, 1), v(3, 3) - v(3, 1)} / eastStep;
    const double dpSouth = s.P[2] - s.P[0];
    const double dpNorth = s.P[3] - s.P[1];
    const Lanes south = Lanes{v(2, 1) - v(0, 1), v(2, 2) - v(0, 2)} / dpSouth;
    const Lanes north = Lanes{v(3, 1) - v(1, 1), v(3, 2) - v(1, 2)} / dpNorth;
    const Lanes crossSouth = Lanes{wide23[0] - wide01[0], east23[0] - east01[0]} / dpSouth;
    const Lanes crossNorth = Lanes{wide23[1] - wide01[1], east23[1] - east01[1]} / dpNorth;
    d.y1[0][0] = south[0];
    d.y1[1][0] = north[0];
    d.y1[2][0] = north[1];
    d.y1[3][0] = south[1];
    d.y2[0][0] = wide01[1];
    d.y2[1][0] = wide23[0];
    d.y2[2][0] = east23[0];
    d.y2[3][0] = east01[1];
    d.y12[0][0] = crossSouth[0];
    d.y12[1][0] = crossNorth[0];
    d.y12[2][0] = crossNorth[1];
    d.y12[3][0] = crossSouth[1];
}

// The general case: per corner, the row pair is the one-sided (1, 0) at a row edge of the table, else the
// centred one; the column pair of the x slope is (1, 0) at a column edge, else the cut's pair at its corners,
// else the centred one; the cross derivative takes the cut's pair only where no edge applies (at an edge the
// other pair of the recomputed cross derivative is the centred one).
template <class F, int N, class T>
__attribute__((always_inline)) inline void cornerDerivatives(const Stencil<N, T> &s, const Shape &shape, int row,
                                                             int col, Derivatives<N, T> &d) {
    constexpr int cornerRow[4] = {0, 1, 1, 0};
    constexpr int cornerCol[4] = {0, 0, 1, 1};
    const bool firstRow = row == 0, lastRow = row == F::NPGEN - 2;
    const bool firstCol = col == 0, lastCol = col == F::NXGEN - 2;
    for (int corner = 0; corner < 4; ++corner) {
        const int i = cornerRow[corner], j = cornerCol[corner];
        const bool rowEdge = i == 0 ? firstRow : lastRow;
        const bool colEdge = j == 0 ? firstCol : lastCol;
        const bool cutPair =
            (shape.pairCorners == Shape::westCorners && j == 0) || (shape.pairCorners == Shape::eastCorners && j == 1);
        const int ra = (rowEdge ? 1 : i + 1) + 1, rb = (rowEdge ? 0 : i - 1) + 1;
        int ca = j + 1, cb = j - 1;
        if (colEdge) {
            ca = 1;
            cb = 0;
        } else if (cutPair) {
            ca = shape.pairA;
            cb = shape.pairB;
        }
        int xa = ca, xb = cb;
        if ((rowEdge || colEdge) && !colEdge) {
            xa = j + 1;
            xb = j - 1;
        }
        const double dpPair = s.P[ra] - s.P[rb];
        T upper[N], lower[N];
        slopeX(s, i + 1, ca + 1, cb + 1, d.y2[corner]);
        slopeX(s, ra, xa + 1, xb + 1, upper);
        slopeX(s, rb, xa + 1, xb + 1, lower);
        for (int n = 0; n < N; ++n) {
            d.y1[corner][n] = (s.V[ra][j + 1][n] - s.V[rb][j + 1][n]) / dpPair;
            d.y12[corner][n] = (upper[n] - lower[n]) / dpPair;
        }
    }
}

// Builds the patches of columns ks on cell (row, col) at state (p, x), every column under the same rule.
template <class F, int N, class T>
__attribute__((always_inline)) inline void buildPatch(const int (&ks)[N * kLanesOf<T>], const Shape &shape, int row,
                                                      int col, Patch<N, T> &out) {
    Stencil<N, T> s;
    readStencil<F>(s, ks, row, col);
    applyShape<F>(s, shape);
    Derivatives<N, T> d;
    const bool edge = row == 0 || row == F::NPGEN - 2 || col == 0 || col == F::NXGEN - 2;
    if (__builtin_expect(!edge && shape.pairCorners == Shape::noPair, 1))
        centredDerivatives(s, d);
    else
        cornerDerivatives<F>(s, shape, row, col, d);

    const double dp = s.P[2] - s.P[1];
    const double dx = s.X[2] - s.X[1];
    const double area = dp * dx;
    out.pl = s.P[1];
    out.xl = s.X[1];
    out.dp = dp;
    out.dx = dx;
    T q[16][N];
    for (int n = 0; n < N; ++n) {
        q[0][n] = s.V[1][1][n];
        q[1][n] = s.V[2][1][n];
        q[2][n] = s.V[2][2][n];
        q[3][n] = s.V[1][2][n];
    }
    for (int corner = 0; corner < 4; ++corner)
        for (int n = 0; n < N; ++n) {
            q[4 + corner][n] = d.y1[corner][n] * dp;
            q[8 + corner][n] = d.y2[corner][n] * dx;
            q[12 + corner][n] = d.y12[corner][n] * area;
        }
    if constexpr (N == 1 && std::is_same_v<T, double>)
        weightedRowsOfOne(q, out.c);
    else
        weightedRows<N>(q, out.c, std::make_integer_sequence<int, 16>{});
}

template <class F, int N, class T>
__attribute__((always_inline)) inline void buildPatch(const int (&ks)[N * kLanesOf<T>], Rule rule, double p, double x,
                                                      int row, int col, Patch<N, T> &out) {
    buildPatch<F>(ks, shapeOf<F>(rule, row, col, p, x), row, col, out);
}

enum class Eval { value, slopeX, slopeP };

// The patch (or its slope along x or p) of every column at (p, x); the cubic extrapolates outside the cell.
// t is the pressure coordinate of the patch, (p - pl) / dp.
template <Eval E, int N, class T>
__attribute__((always_inline)) inline void evaluateAt(const Patch<N, T> &patch, double t, double x, T (&out)[N]) {
    const double u = (x - patch.xl) / patch.dx;
    const auto &c = patch.c;
    T a[N];
    for (int n = 0; n < N; ++n)
        a[n] = T{};
    for (int i = 3; i >= 0; --i)
        for (int n = 0; n < N; ++n) {
            if constexpr (E == Eval::value)
                a[n] = ((c[4 * i + 3][n] * u + c[4 * i + 2][n]) * u + c[4 * i + 1][n]) * u + t * a[n] + c[4 * i][n];
            else if constexpr (E == Eval::slopeX)
                a[n] = (2.0 * c[4 * i + 2][n] + 3.0 * c[4 * i + 3][n] * u) * u + t * a[n] + c[4 * i + 1][n];
            else
                a[n] = (2.0 * c[8 + i][n] + 3.0 * c[12 + i][n] * t) * t + u * a[n] + c[4 + i][n];
        }
    for (int n = 0; n < N; ++n) {
        if constexpr (E == Eval::value)
            out[n] = a[n];
        else if constexpr (E == Eval::slopeX)
            out[n] = a[n] / patch.dx;
        else
            out[n] = a[n] / patch.dp;
    }
}

template <Eval E, int N, class T>
__attribute__((always_inline)) inline void evaluate(const Patch<N, T> &patch, double p, double x, T (&out)[N]) {
    evaluateAt<E>(patch, (p - patch.pl) / patch.dp, x, out);
}

// Many columns keep the divider busy: where the processor has four-lane arithmetic they take it, in groups of
// four, one group per vector. Every lane rounds as the two-lane and the scalar forms do, and no fused
// multiply-add is allowed in any, so the results do not depend on the choice.
constexpr int kWideFrom = 4;
inline bool wideLanes() { return __builtin_cpu_supports("avx2"); }

// With AVX-512 this divider takes eight divisions in the time of four: general-table records of five columns
// or more go in groups of eight, one group per vector (with five to seven columns one group of eight, the
// lanes beyond them repeating the last column, still beats two groups of four). A short last group of a
// longer record overlaps the one before it instead (its first columns are computed twice, with the same bits),
// so that every operation fills its lanes. The four-lane groups are made the same way.
constexpr int kEightLanesFrom = 5;
inline bool eightLanes() { return __builtin_cpu_supports("avx512f"); }
template <int N, int L> constexpr int kGroups = (N + L - 1) / L;
template <int N, int L> constexpr int groupStart(int g) { return (g + 1) * L <= N ? g * L : N - L; }
template <int L, int N>
__attribute__((always_inline)) inline void toGroups(const int (&ks)[N], int (&groups)[kGroups<N, L> * L]) {
    if constexpr (N < L) {
        for (int i = 0; i < L; ++i)
            groups[i] = ks[std::min(i, N - 1)];
    } else {
        for (int g = 0; g < kGroups<N, L>; ++g)
            for (int i = 0; i < L; ++i)
                groups[g * L + i] = ks[groupStart<N, L>(g) + i];
    }
}
template <int N, class V>
__attribute__((always_inline)) inline void fromGroups(const V (&values)[kGroups<N, kLanesOf<V>>], double (&out)[N]) {
    constexpr int L = kLanesOf<V>;
    if constexpr (N < L) {
        std::memcpy(&out, &values[0], sizeof out);
    } else {
        for (int g = 0; g < kGroups<N, L>; ++g)
            std::memcpy(&out[groupStart<N, L>(g)], &values[g], sizeof values[g]);
    }
}

template <class F, Eval E, int N>
__attribute__((always_inline)) inline void regularColumns(const int (&ks)[N], double p, double x, int row, int col,
                                                          double (&out)[N]) {
    Patch<N> patch;
    buildPatch<F>(ks, Rule::none, p, x, row, col, patch);
    evaluate<E>(patch, p, x, out);
}
template <class F, Eval E, class V, int N>
__attribute__((always_inline)) inline void regularColumnsInGroups(const int (&ks)[N], double p, double x, int row,
                                                                  int col, double (&out)[N]) {
    constexpr int L = kLanesOf<V>, G = kGroups<N, L>;
    int groups[G * L];
    toGroups<L>(ks, groups);
    Patch<G, V> patch;
    buildPatch<F>(groups, Rule::none, p, x, row, col, patch);
    V values[G];
    evaluate<E>(patch, p, x, values);
    fromGroups(values, out);
}
template <class F, Eval E, int N>
__attribute__((target("avx2"), noinline, flatten)) void regularColumnsWide(const int (&ks)[N], double p, double x,
                                                                           int row, int col, double (&out)[N]) {
    regularColumnsInGroups<F, E, Lanes4>(ks, p, x, row, col, out);
}
template <class F, Eval E, int N>
__attribute__((target("avx512f"), noinline, flatten)) void regularColumnsEight(const int (&ks)[N], double p, double x,
                                                                               int row, int col, double (&out)[N]) {
    regularColumnsInGroups<F, E, Lanes8>(ks, p, x, row, col, out);
}

// Next to a saturation line every column takes the cut of its own rule, one pass each.
template <class F, Eval E, int N>
__attribute__((always_inline)) inline void columnsOneByOne(const int (&ks)[N], bool recordPath, double p, double x,
                                                           int row, int col, double (&out)[N]) {
    for (int n = 0; n < N; ++n) {
        const int one[1] = {ks[n]};
        Patch<1> patch;
        buildPatch<F>(one, ruleOf(ks[n], recordPath), p, x, row, col, patch);
        double value[1];
        evaluate<E>(patch, p, x, value);
        out[n] = value[0];
    }
}
// The columns of one rule share its cut: with eight lanes they go in one group (up to eight of them; the lanes
// beyond repeat the last), a rule of one column the single-column way.
template <class F, Eval E, int N>
__attribute__((target("avx512f"), noinline, flatten)) void
columnsByRuleEight(const int (&ks)[N], bool recordPath, double p, double x, int row, int col, double (&out)[N]) {
    bool done[N] = {};
    for (int first = 0; first < N; ++first) {
        if (done[first])
            continue;
        const Rule rule = ruleOf(ks[first], recordPath);
        int members[kEightLanes], count = 0;
        for (int n = first; n < N && count < kEightLanes; ++n)
            if (!done[n] && ruleOf(ks[n], recordPath) == rule) {
                members[count++] = n;
                done[n] = true;
            }
        if (count == 1) {
            const int one[1] = {ks[first]};
            Patch<1> patch;
            buildPatch<F>(one, rule, p, x, row, col, patch);
            double value[1];
            evaluate<E>(patch, p, x, value);
            out[first] = value[0];
            continue;
        }
        int group[kEightLanes];
        for (int i = 0; i < kEightLanes; ++i)
            group[i] = ks[members[std::min(i, count - 1)]];
        Patch<1, Lanes8> patch;
        buildPatch<F>(group, rule, p, x, row, col, patch);
        Lanes8 values[1];
        evaluate<E>(patch, p, x, values);
        for (int i = 0; i < count; ++i)
            out[members[i]] = values[0][i];
    }
}

// Columns ks at (p, x) on cell (row, col) from the cell location: in a cell off the saturation lines every
// column shares one pass; next to a line the columns of each rule share one.
template <class F, Eval E, int N>
inline void columnsOnCell(const int (&ks)[N], bool recordPath, double p, double x, int row, int col, double (&out)[N]) {
    if (Cuts<F>::regular(col)) {
        if constexpr (N >= kEightLanesFrom) {
            if (eightLanes()) {
                regularColumnsEight<F, E, N>(ks, p, x, row, col, out);
                return;
            }
        }
        if constexpr (N >= kWideFrom) {
            if (wideLanes()) {
                regularColumnsWide<F, E, N>(ks, p, x, row, col, out);
                return;
            }
        }
        regularColumns<F, E, N>(ks, p, x, row, col, out);
        return;
    }
    if constexpr (N >= kEightLanesFrom) {
        if (eightLanes()) {
            columnsByRuleEight<F, E, N>(ks, recordPath, p, x, row, col, out);
            return;
        }
    }
    columnsOneByOne<F, E, N>(ks, recordPath, p, x, row, col, out);
}

} // namespace gen_patch

// The same for the saturated-phase and concentration tables (SAT, CON): no cuts, centred differences and
// the table-edge rules, with the coordinates of every stencil point read from the table.
namespace sat_patch {

template <int N, class T = double> struct Stencil {
    double P[4][4]; // [row + 1][column + 1]
    double X[4][4];
    T V[4][4][N];
};

// Cell of the single-column path: quotients rather than the reciprocals of the record path's location.
template <class F> inline void locateSingleColumn(double x, int &col) {
    if (!(x >= F::XLSAT))
        col = 0;
    else if (x < F::XUSAT - F::XINCSAT)
        col = static_cast<int>((x - F::XLSAT) / F::XINCSAT);
    else
        col = F::NXSAT - 2;
}
template <class F> inline void locateSingle(double p, double x, int &row, int &col) {
    if (p < F::PLSAT)
        row = 0;
    else if (p < F::PUSAT / F::PINCSAT)
        row = static_cast<int>(std::log(p / F::PLSAT) / F::logPsat);
    else
        row = F::NPSAT - 2;
    locateSingleColumn<F>(x, col);
}

// Columns ks of a table with `width` floats per record around cell (row, col), the coordinates from the same
// points of `grid` (records of gridWidth floats); points beyond the table edge continued along the two
// nearest lines (values and coordinates), which no result depends on.
template <class F, int N, class T>
__attribute__((always_inline)) inline void readStencil(Stencil<N, T> &s, const float *grid, int gridWidth,
                                                       const float *table, int width,
                                                       const int (&ks)[N * gen_patch::kLanesOf<T>], int row, int col) {
    const bool firstRow = row == 0, lastRow = row == F::NPSAT - 2;
    const bool firstCol = col == 0, lastCol = col == F::NXSAT - 2;
    const int r0 = firstRow ? 1 : 0, r1 = lastRow ? 2 : 3;
    const int c0 = firstCol ? 1 : 0, c1 = lastCol ? 2 : 3;
    const gen_patch::Runs<N, T> runs(ks);
    auto readAt = [&](int r, int c, long index) __attribute__((always_inline)) {
        s.P[r][c] = static_cast<double>(grid[index * gridWidth]);
        s.X[r][c] = static_cast<double>(grid[index * gridWidth + 1]);
        gen_patch::readPoint(s.V[r][c], table + index * width, ks, runs.each);
    };
    if constexpr (gen_patch::kLanesOf < T >> 1) {
        // Groups of columns read every point the same way, those beyond the edge from the nearest line (the
        // continuation overwrites them): faster than the edge cells' loops, and the x edges are common here.
        long rowAt[4], colAt[4];
        for (int i = 0; i < 4; ++i) {
            rowAt[i] = static_cast<long>(std::clamp(row + i - 1, 0, F::NPSAT - 1)) * F::NXSAT;
            colAt[i] = std::clamp(col + i - 1, 0, F::NXSAT - 1);
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                readAt(r, c, rowAt[r] + colAt[c]);
    } else {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                readAt(r, c, static_cast<long>(row + r - 1) * F::NXSAT + col + c - 1);
    }
    if (__builtin_expect(firstRow | lastRow | firstCol | lastCol, 0)) {
        auto continueRow = [&s, c0, c1 ](int to, int from, int next) __attribute__((always_inline)) {
            for (int c = c0; c <= c1; ++c) {
                for (int n = 0; n < N; ++n)
                    s.V[to][c][n] = 2.0 * s.V[from][c][n] - s.V[next][c][n];
                s.P[to][c] = 2.0 * s.P[from][c] - s.P[next][c];
                s.X[to][c] = s.X[from][c];
            }
        };
        auto continueCol = [&s](int to, int from, int next) __attribute__((always_inline)) {
            for (int r = 0; r < 4; ++r) {
                for (int n = 0; n < N; ++n)
                    s.V[r][to][n] = 2.0 * s.V[r][from][n] - s.V[r][next][n];
                s.X[r][to] = 2.0 * s.X[r][from] - s.X[r][next];
                s.P[r][to] = s.P[r][from];
            }
        };
        if (firstRow)
            continueRow(0, 1, 2);
        if (lastRow)
            continueRow(3, 2, 1);
        if (firstCol)
            continueCol(0, 1, 2);
        if (lastCol)
            continueCol(3, 2, 1);
    }
}

// Corner derivatives of N columns: per corner the centred pairs, the one-sided pair (1, 0) where a centred
// one would reach beyond the table.
template <class F, int N, class T>
__attribute__((always_inline)) inline void cornerDerivatives(const Stencil<N, T> &s, int row, int col,
                                                             gen_patch::Derivatives<N, T> &d) {
    constexpr int cornerRow[4] = {0, 1, 1, 0};
    constexpr int cornerCol[4] = {0, 0, 1, 1};
    const bool firstRow = row == 0, lastRow = row == F::NPSAT - 2;
    const bool firstCol = col == 0, lastCol = col == F::NXSAT - 2;
    auto slopeX = [&s](int r, int a, int b, T(&out)[N]) __attribute__((always_inline)) {
        const double step = s.X[r][a] - s.X[r][b];
        for (int n = 0; n < N; ++n)
            out[n] = (s.V[r][a][n] - s.V[r][b][n]) / step;
    };
    for (int corner = 0; corner < 4; ++corner) {
        const int i = cornerRow[corner], j = cornerCol[corner];
        const bool rowEdge = i == 0 ? firstRow : lastRow;
        const bool colEdge = j == 0 ? firstCol : lastCol;
        const int ra = (rowEdge ? 1 : i + 1) + 1, rb = (rowEdge ? 0 : i - 1) + 1;
        const int ca = (colEdge ? 1 : j + 1) + 1, cb = (colEdge ? 0 : j - 1) + 1;
        const double dpPair = s.P[ra][j + 1] - s.P[rb][j + 1];
        T upper[N], lower[N];
        slopeX(i + 1, ca, cb, d.y2[corner]);
        slopeX(ra, ca, cb, upper);
        slopeX(rb, ca, cb, lower);
        for (int n = 0; n < N; ++n) {
            d.y1[corner][n] = (s.V[ra][j + 1][n] - s.V[rb][j + 1][n]) / dpPair;
            d.y12[corner][n] = (upper[n] - lower[n]) / dpPair;
        }
    }
}

// Centred pairs at every corner, off the table edges: each row's two x slopes serve two corners.
template <int N, class T>
__attribute__((always_inline)) inline void centredDerivatives(const Stencil<N, T> &s, gen_patch::Derivatives<N, T> &d) {
    T wide[4][N], east[4][N]; // slopes over columns (1, -1) and (2, 0), per stencil row
    for (int r = 0; r < 4; ++r) {
        const double wideStep = s.X[r][2] - s.X[r][0], eastStep = s.X[r][3] - s.X[r][1];
        for (int n = 0; n < N; ++n) {
            wide[r][n] = (s.V[r][2][n] - s.V[r][0][n]) / wideStep;
            east[r][n] = (s.V[r][3][n] - s.V[r][1][n]) / eastStep;
        }
    }
    const double southWest = s.P[2][1] - s.P[0][1], northWest = s.P[3][1] - s.P[1][1];
    const double northEast = s.P[3][2] - s.P[1][2], southEast = s.P[2][2] - s.P[0][2];
    for (int n = 0; n < N; ++n) {
        d.y1[0][n] = (s.V[2][1][n] - s.V[0][1][n]) / southWest;
        d.y1[1][n] = (s.V[3][1][n] - s.V[1][1][n]) / northWest;
        d.y1[2][n] = (s.V[3][2][n] - s.V[1][2][n]) / northEast;
        d.y1[3][n] = (s.V[2][2][n] - s.V[0][2][n]) / southEast;
        d.y2[0][n] = wide[1][n];
        d.y2[1][n] = wide[2][n];
        d.y2[2][n] = east[2][n];
        d.y2[3][n] = east[1][n];
        d.y12[0][n] = (wide[2][n] - wide[0][n]) / southWest;
        d.y12[1][n] = (wide[3][n] - wide[1][n]) / northWest;
        d.y12[2][n] = (east[3][n] - east[1][n]) / northEast;
        d.y12[3][n] = (east[2][n] - east[0][n]) / southEast;
    }
}

// The same for one column, with the divisions paired into lanes.
__attribute__((always_inline)) inline void centredDerivatives(const Stencil<1> &s, gen_patch::Derivatives<1> &d) {
    using gen_patch::Lanes;
    auto v = [&s](int r, int c) { return s.V[r][c][0]; };
    auto wideStep = [&s](int r) { return s.X[r][2] - s.X[r][0]; };
    auto eastStep = [&s](int r) { return s.X[r][3] - s.X[r][1]; };
    const Lanes wide01 = Lanes{v(0, 2) - v(0, 0), v(1, 2) - v(1, 0)} / Lanes{wideStep(0), wideStep(1)};
    const Lanes wide23 = Lanes{v(2, 2) - v(2, 0), v(3, 2) - v(3, 0)} / Lanes{wideStep(2), wideStep(3)};
    const Lanes east01 = Lanes{v(0, 3) - v(0, 1), v(1, 3) - v(1, 1)} / Lanes{eastStep(0), eastStep(1)};
    const Lanes east23 = Lanes{v(2, 3) - v(2, 1), v(3, 3) - v(3, 1)} / Lanes{eastStep(2), eastStep(3)};
    const Lanes south = Lanes{s.P[2][1] - s.P[0][1], s.P[2][2] - s.P[0][2]}; // west and east column
    const Lanes north = Lanes{s.P[3][1] - s.P[1][1], s.P[3][2] - s.P[1][2]};
    const Lanes slopeSouth = Lanes{v(2, 1) - v(0, 1), v(2, 2) - v(0, 2)} / south;
    const Lanes slopeNorth = Lanes{v(3, 1) - v(1, 1), v(3, 2) - v(1, 2)} / north;
    const Lanes crossSouth = Lanes{wide23[0] - wide01[0], east23[0] - east01[0]} / south;
    const Lanes crossNorth = Lanes{wide23[1] - wide01[1], east23[1] - east01[1]} / north;
    d.y1[0][0] = slopeSouth[0];
    d.y1[1][0] = slopeNorth[0];
    d.y1[2][0] = slopeNorth[1];
    d.y1[3][0] = slopeSouth[1];
    d.y2[0][0] = wide01[1];
    d.y2[1][0] = wide23[0];
    d.y2[2][0] = east23[0];
    d.y2[3][0] = east01[1];
    d.y12[0][0] = crossSouth[0];
    d.y12[1][0] = crossNorth[0];
    d.y12[2][0] = crossNorth[1];
    d.y12[3][0] = crossSouth[1];
}

// Whether no column of the stencil varies along x. The saturated-phase tables hold the same values in every
// x column of a row, so this is the rule there: every x difference is then an exact zero (the steps are
// positive), and so is every cross derivative.
template <int N, class T> __attribute__((always_inline)) inline bool flatInX(const Stencil<N, T> &s) {
    if constexpr (std::is_same_v<T, double>) {
        bool flat = true;
        for (int r = 0; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                for (int n = 0; n < N; ++n)
                    flat &= s.V[r][c][n] == s.V[r][0][n];
        return flat;
    } else {
        auto same = s.V[0][1][0] == s.V[0][0][0]; // lane masks
        for (int r = 0; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                for (int n = 0; n < N; ++n)
                    same &= s.V[r][c][n] == s.V[r][0][n];
        bool flat = true;
        for (int i = 0; i < gen_patch::kLanesOf<T>; ++i)
            flat &= same[i] != 0;
        return flat;
    }
}

// The p slopes alone, with the pairs of cornerDerivatives (centred, one-sided at the first and last row).
template <class F, int N, class T>
__attribute__((always_inline)) inline void pressureSlopes(const Stencil<N, T> &s, int row, T (&y1)[4][N]) {
    constexpr int cornerRow[4] = {0, 1, 1, 0};
    constexpr int cornerCol[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner) {
        const int i = cornerRow[corner], j = cornerCol[corner];
        const bool rowEdge = i == 0 ? row == 0 : row == F::NPSAT - 2;
        const int ra = (rowEdge ? 1 : i + 1) + 1, rb = (rowEdge ? 0 : i - 1) + 1;
        const double dpPair = s.P[ra][j + 1] - s.P[rb][j + 1];
        for (int n = 0; n < N; ++n)
            y1[corner][n] = (s.V[ra][j + 1][n] - s.V[rb][j + 1][n]) / dpPair;
    }
}

template <class F, int N, class T>
__attribute__((always_inline)) inline void buildPatch(const float *grid, int gridWidth, const float *table, int width,
                                                      const int (&ks)[N * gen_patch::kLanesOf<T>], int row, int col,
                                                      gen_patch::Patch<N, T> &out) {
    Stencil<N, T> s;
    readStencil<F>(s, grid, gridWidth, table, width, ks, row, col);
    const double dp = s.P[2][1] - s.P[1][1];
    const double dx = s.X[1][2] - s.X[1][1];
    out.pl = s.P[1][1];
    out.xl = s.X[1][1];
    out.dp = dp;
    out.dx = dx;
    T q[16][N];
    for (int n = 0; n < N; ++n) {
        q[0][n] = s.V[1][1][n];
        q[1][n] = s.V[2][1][n];
        q[2][n] = s.V[2][2][n];
        q[3][n] = s.V[1][2][n];
    }
    // Flat in x, the x and cross terms are signed zeros: the sums of the coefficients leave them out, and
    // only the four p slopes are divided.
    if (__builtin_expect(flatInX(s), 1)) {
        T y1[4][N];
        pressureSlopes<F>(s, row, y1);
        for (int corner = 0; corner < 4; ++corner)
            for (int n = 0; n < N; ++n)
                q[4 + corner][n] = y1[corner][n] * dp;
        if constexpr (N == 1 && std::is_same_v<T, double>)
            gen_patch::weightedRowsOfOne<8>(q, out.c);
        else
            gen_patch::weightedRows<N, 8>(q, out.c, std::make_integer_sequence<int, 16>{});
        return;
    }
    gen_patch::Derivatives<N, T> d;
    if (__builtin_expect(row != 0 && row != F::NPSAT - 2 && col != 0 && col != F::NXSAT - 2, 1))
        centredDerivatives(s, d);
    else
        cornerDerivatives<F>(s, row, col, d);
    const double area = dp * dx;
    for (int corner = 0; corner < 4; ++corner)
        for (int n = 0; n < N; ++n) {
            q[4 + corner][n] = d.y1[corner][n] * dp;
            q[8 + corner][n] = d.y2[corner][n] * dx;
            q[12 + corner][n] = d.y12[corner][n] * area;
        }
    if constexpr (N == 1 && std::is_same_v<T, double>)
        gen_patch::weightedRowsOfOne(q, out.c);
    else
        gen_patch::weightedRows<N>(q, out.c, std::make_integer_sequence<int, 16>{});
}

// Point (r, c) of a table with `width` floats per record.
template <class F> inline const float *pointOf(const float *table, int width, int r, int c) {
    return table + (static_cast<long>(r) * F::NXSAT + c) * width;
}

// The patch input of the west corners of cell (row, col) for column k: values q[0], q[1] and scaled p slopes
// q[4], q[5] (centred, one-sided at the first and the last row), as the stencil computes them; the rest +0.
template <class F>
__attribute__((always_inline)) inline void westCorners(const float *table, int width, int k, int row, int col,
                                                       double (&q)[16][1], double &pl, double &dp) {
    const float *south = pointOf<F>(table, width, row, col), *north = pointOf<F>(table, width, row + 1, col);
    const float *belowSouth = pointOf<F>(table, width, row == 0 ? row : row - 1, col);
    const float *aboveNorth = pointOf<F>(table, width, row == F::NPSAT - 2 ? row + 1 : row + 2, col);
    auto value = [k](const float *at) { return static_cast<double>(at[k]); };
    auto pressure = [](const float *at) { return static_cast<double>(at[0]); };
    const gen_patch::Lanes slopes =
        gen_patch::Lanes{value(north) - value(belowSouth), value(aboveNorth) - value(south)} /
        gen_patch::Lanes{pressure(north) - pressure(belowSouth), pressure(aboveNorth) - pressure(south)};
    pl = pressure(south);
    dp = pressure(north) - pl;
    for (auto &term : q)
        term[0] = 0.0;
    q[0][0] = value(south);
    q[1][0] = value(north);
    q[4][0] = slopes[0] * dp;
    q[5][0] = slopes[1] * dp;
}

constexpr bool readsWestCornersOnly(int row) {
    for (int k = 0; k < 16; ++k)
        if (gen_patch::kWeights[row][k] != 0 && k != 0 && k != 1 && k != 4 && k != 5)
            return false;
    return true;
}
static_assert(readsWestCornersOnly(0) && readsWestCornersOnly(4) && readsWestCornersOnly(8) && readsWestCornersOnly(12),
              "the coefficients without u weigh the west corners' values and p slopes only");

// A state on the west edge of its cell (x the stored x of the cell's west column) has u = (x - xl) / dx a
// signed zero, so every u term of the evaluation is a signed zero (the coefficients are finite in every
// cell). Adding it to t * a changes nothing but the sign of a zero sum, and that sign is lost when the next
// coefficient is added unless the coefficient is -0, which none is (each is an ordered sum that starts at
// +0). The value is thus the Horner sum in t of c[0], c[4], c[8] and c[12] alone, bit for bit, and those rows
// of the weights read only the west corners: two p slopes replace the stencil.
__attribute__((always_inline)) inline double westEdgeSum(const double (&q)[16][1], double t) {
    double c[16][1];
    using Rows = std::make_integer_sequence<int, 16>;
    gen_patch::weightedRow<0, 1, 16>(q, c[0], Rows{});
    gen_patch::weightedRow<4, 1, 16>(q, c[4], Rows{});
    gen_patch::pairedRows<8, 12, 16>(q, c, Rows{});
    double a = 0.0;
    for (int i = 3; i >= 0; --i)
        a = t * a + c[4 * i][0];
    return a;
}

// A pure fluid's saturated phases do not change along x: every record of a row holds the same values, so the
// stencil is flat in x, its x and cross terms are zeros that the sums leave out, and the east corners repeat
// the west ones. At u = 1 (x the stored x of the cell's east column, (xr - xl) / (xr - xl)) the evaluation
// ((c[4i+3] + c[4i+2]) + c[4i+1]) + t * a + c[4i] then needs few coefficients: c[1], c[5], c[9] and c[13]
// have no term, and c[2], c[3], c[6] and c[7] add w q and -w q of equal corners, all exactly +0; adding +0
// changes no bit of a sum once the next coefficient (never -0) is added. What remains are c[0], c[4], c[8],
// c[12] and the sums c[11] + c[10] and c[15] + c[14].
template <class F> constexpr bool kFlatRows = F::NC == 1;
__attribute__((always_inline)) inline double flatEastSum(double (&q)[16][1], double t) {
    q[2][0] = q[1][0];
    q[3][0] = q[0][0];
    q[6][0] = q[5][0];
    q[7][0] = q[4][0];
    double c[16][1];
    using Rows = std::make_integer_sequence<int, 16>;
    gen_patch::weightedRow<0, 1, 8>(q, c[0], Rows{});
    gen_patch::weightedRow<4, 1, 8>(q, c[4], Rows{});
    gen_patch::pairedRows<8, 12, 8>(q, c, Rows{});
    gen_patch::pairedRows<10, 11, 8>(q, c, Rows{});
    gen_patch::pairedRows<14, 15, 8>(q, c, Rows{});
    const double a3 = (c[15][0] + c[14][0]) + c[12][0];
    const double a2 = ((c[11][0] + c[10][0]) + t * a3) + c[8][0];
    return t * (t * a2 + c[4][0]) + c[0][0];
}

// The value of column k at (p, x) on cell (row, col) where x is the stored x of its west column, and where it
// is that of its east column (u = 1) on flat rows. False (nothing written) off those edges, and where t is not
// finite (a result that is not a number keeps the bits of the full patch).
template <class F, bool East>
__attribute__((always_inline)) inline bool edgeValue(const float *table, int width, int k, int row, int col, double p,
                                                     double x, double &out) {
    if constexpr (East && !kFlatRows<F>)
        return false;
    if (!(x == static_cast<double>(pointOf<F>(table, width, row, East ? col + 1 : col)[1])))
        return false;
    double q[16][1], pl, dp;
    westCorners<F>(table, width, k, row, col, q, pl, dp);
    const double t = (p - pl) / dp;
    if (!std::isfinite(t))
        return false;
    out = East ? flatEastSum(q, t) : westEdgeSum(q, t);
    return true;
}
template <class F>
__attribute__((always_inline)) inline bool cellEdgeValue(const float *table, int width, int k, int row, int col,
                                                         double p, double x, double &out) {
    return edgeValue<F, false>(table, width, k, row, col, p, x, out) ||
           edgeValue<F, true>(table, width, k, row, col, p, x, out);
}

// Column kl at x = 0 and column kv at x = 1 on cell row `row` (the cells (row, 0) and (row, NXSAT - 2) of the
// single-column path), flat rows: every record of a row holds its pressure and the same values, so both come
// from the four records of column 0 and share t. The last column stores x = 1 exactly, so x = 1 is on the
// east edge of the last cell. False (nothing written) where t is not finite.
template <class F>
__attribute__((always_inline)) inline bool liquidVapourValues(const float *table, int width, int kl, int kv, int row,
                                                              double p, double &liquid, double &vapour) {
    if constexpr (!kFlatRows<F>)
        return false;
    double ql[16][1], qv[16][1], pl, dp;
    westCorners<F>(table, width, kl, row, 0, ql, pl, dp);
    westCorners<F>(table, width, kv, row, 0, qv, pl, dp);
    const double t = (p - pl) / dp;
    if (!std::isfinite(t))
        return false;
    liquid = westEdgeSum(ql, t);
    vapour = flatEastSum(qv, t);
    return true;
}

// The patches of columns ks of `table` on cell (row, col), evaluated at (p, x); four lanes where available, in
// groups of four as the general table's. (Eight lanes measured slower for these records than four.)
template <class F, gen_patch::Eval E, int N>
__attribute__((always_inline)) inline void columnsOnCell(const float *grid, int gridWidth, const float *table,
                                                         int width, const int (&ks)[N], int row, int col, double p,
                                                         double x, double (&out)[N]) {
    gen_patch::Patch<N> patch;
    buildPatch<F>(grid, gridWidth, table, width, ks, row, col, patch);
    gen_patch::evaluate<E>(patch, p, x, out);
}
template <class F, gen_patch::Eval E, int N>
__attribute__((target("avx2"), noinline, flatten)) void
columnsOnCellWide(const float *grid, int gridWidth, const float *table, int width, const int (&ks)[N], int row, int col,
                  double p, double x, double (&out)[N]) {
    using namespace gen_patch;
    constexpr int G = kGroups<N, 4>;
    int groups[G * 4];
    toGroups<4>(ks, groups);
    Patch<G, Lanes4> patch;
    buildPatch<F>(grid, gridWidth, table, width, groups, row, col, patch);
    Lanes4 values[G];
    evaluate<E>(patch, p, x, values);
    fromGroups(values, out);
}
template <class F, gen_patch::Eval E, int N>
inline void columns(const float *grid, int gridWidth, const float *table, int width, const int (&ks)[N], int row,
                    int col, double p, double x, double (&out)[N]) {
    if constexpr (N >= gen_patch::kWideFrom) {
        if (gen_patch::wideLanes()) {
            columnsOnCellWide<F, E, N>(grid, gridWidth, table, width, ks, row, col, p, x, out);
            return;
        }
    }
    columnsOnCell<F, E, N>(grid, gridWidth, table, width, ks, row, col, p, x, out);
}

} // namespace sat_patch
} // namespace RefrigerantProperties
