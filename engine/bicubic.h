#pragma once
// Bicubic interpolation: the 16-coefficient patch of one cell and the corner values and derivatives that feed
// it, estimated by finite differences over the 4 x 4 grid points around the cell.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Refrig.h"
#include "bicubic_weights.h"

namespace RefrigerantProperties {

namespace bicubic_detail {

using bicubic_weights::kWeights;

// Position in the 16-element output arrays of stencil point (i, j), indexed [i + 1][j + 1].
constexpr int kStencilPosition[4][4] = {{7, 9, 11, 15}, {6, 0, 3, 14}, {5, 1, 2, 13}, {4, 8, 10, 12}};

// Stencil row i and column j of corner n (SW, NW, NE, SE).
constexpr int kCornerRow[4] = {0, 1, 1, 0};
constexpr int kCornerCol[4] = {0, 0, 1, 1};

// The 4 x 4 stencil around a cell: value, pressure and x at every point, indexed [i + 1][j + 1] with
// i, j = -1..2. Coordinates are kept per point (the saturated tables read them per point); on the general
// table every row and column move touches all four points of the line, so they stay per row / per column.
struct Stencil {
    double v[4][4];
    double p[4][4];
    double x[4][4];

    double& V(int i, int j) { return v[i + 1][j + 1]; }
    double& P(int i, int j) { return p[i + 1][j + 1]; }
    double& X(int i, int j) { return x[i + 1][j + 1]; }

    // Slope along p in stencil column j between stencil rows a and b.
    double Qp(int j, int a, int b) { return (V(a, j) - V(b, j)) / (P(a, j) - P(b, j)); }
    // Slope along x in stencil row i between stencil columns a and b.
    double Qx(int i, int a, int b) { return (V(i, a) - V(i, b)) / (X(i, a) - X(i, b)); }
};

struct CornerDerivatives {
    double* y1;
    double* y2;
    double* y12;
};

inline void setSlopeP(Stencil& s, CornerDerivatives& d, int n, int a, int b) {
    d.y1[n] = s.Qp(kCornerCol[n], a, b);
}
inline void setSlopeX(Stencil& s, CornerDerivatives& d, int n, int c, int e) {
    d.y2[n] = s.Qx(kCornerRow[n], c, e);
}
inline void setCross(Stencil& s, CornerDerivatives& d, int n, int a, int b, int c, int e) {
    int j = kCornerCol[n];
    d.y12[n] = (s.Qx(a, c, e) - s.Qx(b, c, e)) / (s.P(a, j) - s.P(b, j));
}

// Centred differences at the four corners.
inline void centredDerivatives(Stencil& s, CornerDerivatives& d) {
    for (int n = 0; n < 4; ++n) {
        int i = kCornerRow[n], j = kCornerCol[n];
        setSlopeP(s, d, n, i + 1, i - 1);
        setSlopeX(s, d, n, j + 1, j - 1);
        setCross(s, d, n, i + 1, i - 1, j + 1, j - 1);
    }
}

// Gives corners n and m the column pair (c, e) for their x slope and cross derivative.
inline void useColumnPair(Stencil& s, CornerDerivatives& d, int n, int m, int c, int e) {
    for (int corner : {n, m}) {
        int i = kCornerRow[corner];
        setSlopeX(s, d, corner, c, e);
        setCross(s, d, corner, i + 1, i - 1, c, e);
    }
}

// Where a centred pair would reach outside the table, the one-sided pair (1, 0) inside the cell replaces it.
inline void tableEdgeDerivatives(Stencil& s, CornerDerivatives& d, bool firstRow, bool lastRow, bool firstCol,
                                 bool lastCol) {
    for (int n = 0; n < 4; ++n) {
        int i = kCornerRow[n], j = kCornerCol[n];
        bool rowEdge = (i == 0) ? firstRow : lastRow;
        bool colEdge = (j == 0) ? firstCol : lastCol;
        if (!rowEdge && !colEdge)
            continue;
        int a = rowEdge ? 1 : i + 1, b = rowEdge ? 0 : i - 1;
        int c = colEdge ? 1 : j + 1, e = colEdge ? 0 : j - 1;
        if (rowEdge)
            setSlopeP(s, d, n, a, b);
        if (colEdge)
            setSlopeX(s, d, n, c, e);
        setCross(s, d, n, a, b, c, e);
    }
}

// Points beyond the table edge get the straight-line continuation of the two nearest lines, so that every
// difference stays finite; the edge rules leave no result depending on them. With coordinates false only the
// values are continued (the caller supplied the coordinates).
inline void continueBeyondEdges(Stencil& s, bool firstRow, bool lastRow, bool firstCol, bool lastCol,
                                bool coordinates = true) {
    auto continueRow = [&s, coordinates](int to, int from, int next) {
        for (int j = -1; j <= 2; ++j) {
            s.V(to, j) = 2.0 * s.V(from, j) - s.V(next, j);
            if (coordinates) {
                s.P(to, j) = 2.0 * s.P(from, j) - s.P(next, j);
                s.X(to, j) = s.X(from, j);
            }
        }
    };
    auto continueCol = [&s, coordinates](int to, int from, int next) {
        for (int i = -1; i <= 2; ++i) {
            s.V(i, to) = 2.0 * s.V(i, from) - s.V(i, next);
            if (coordinates) {
                s.X(i, to) = 2.0 * s.X(i, from) - s.X(i, next);
                s.P(i, to) = s.P(i, from);
            }
        }
    };
    if (firstRow)
        continueRow(-1, 0, 1);
    if (lastRow)
        continueRow(2, 1, 0);
    if (firstCol)
        continueCol(-1, 0, 1);
    if (lastCol)
        continueCol(2, 1, 0);
}

// Copies stencil column `from` (values and x) into column `to`.
inline void copyColumn(Stencil& s, int to, int from) {
    for (int i = -1; i <= 2; ++i) {
        s.V(i, to) = s.V(i, from);
        s.X(i, to) = s.X(i, from);
    }
}
inline void copyRow(Stencil& s, int to, int from) {
    for (int j = -1; j <= 2; ++j) {
        s.V(to, j) = s.V(from, j);
        s.P(to, j) = s.P(from, j);
    }
}

// Moves stencil column j to x = xi on the straight line through columns a and b (values taken before the move).
inline void moveColumn(Stencil& s, int j, int a, int b, double xi) {
    for (int i = -1; i <= 2; ++i) {
        double xa = s.X(i, a), xb = s.X(i, b);
        s.V(i, j) = ((s.V(i, a) - s.V(i, b)) * (xi - xa)) / (xa - xb) + s.V(i, a);
        s.X(i, j) = xi;
    }
}
inline void moveRow(Stencil& s, int i, int a, int b, double pi) {
    for (int j = -1; j <= 2; ++j) {
        double pa = s.P(a, j), pb = s.P(b, j);
        s.V(i, j) = ((s.V(a, j) - s.V(b, j)) * (pi - pa)) / (pa - pb) + s.V(a, j);
        s.P(i, j) = pi;
    }
}

inline void writeStencil(Stencil& s, double* V, double* P, double* X) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            int n = kStencilPosition[r][c];
            if (V)
                V[n] = s.v[r][c];
            P[n] = s.p[r][c];
            X[n] = s.x[r][c];
        }
}
inline void readStencilCoordinates(Stencil& s, const double* P, const double* X) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            int n = kStencilPosition[r][c];
            s.p[r][c] = P[n];
            s.x[r][c] = X[n];
        }
}

// Which saturation-line treatment a general-table column gets.
enum class LineRule {
    none,
    cutAtPhaseBoundaries, // cells next to x = 0 and x = 1 cut just inside the single-phase side
    cutInsideDome,        // cells next to x = 0 cut just inside the two-phase side
    oneSidedAtLines,      // x slopes at the lines taken from inside the cell, stencil unchanged
};

} // namespace bicubic_detail

// ---------------------------------------------------------------------------------------------------------
// The patch.

namespace bicubic_detail {

// One term s = w * q + s of row I. Zero weights are left out and unit weights need no multiplication: for
// finite data neither changes a bit of the ordered sum (s is never -0, so adding a signed zero is a no-op).
template <int I, int K> inline void weightedTerm(double& s, const double* q) {
    constexpr int w = kWeights[I][K];
    if constexpr (w == 1)
        s = q[K] + s;
    else if constexpr (w == -1)
        s = -q[K] + s;
    else if constexpr (w != 0)
        s = static_cast<double>(w) * q[K] + s;
}
template <int I, int... K> inline double weightedRow(const double* q, std::integer_sequence<int, K...>) {
    double s = 0.0;
    (weightedTerm<I, K>(s, q), ...);
    return s;
}
template <int... I> inline void weightedRows(const double* q, double* c, std::integer_sequence<int, I...>) {
    ((c[I] = weightedRow<I>(q, std::make_integer_sequence<int, 16>{})), ...);
}

} // namespace bicubic_detail

template <class Fluid>
void Refrigerant<Fluid>::bicubicCoefficient(const double* y, const double* y1, const double* y2, const double* y12,
                                            double dp, double dx, double* c) {
    const double d = dp * dx;
    double q[16];
    for (int n = 0; n < 4; ++n) {
        q[n] = y[n];
        q[4 + n] = y1[n] * dp;
        q[8 + n] = y2[n] * dx;
        q[12 + n] = y12[n] * d;
    }
    bicubic_detail::weightedRows(q, c, std::make_integer_sequence<int, 16>{});
}

template <class Fluid>
double Refrigerant<Fluid>::bicubicResults(double pl, double xl, double dp, double dx, const double* c, double p,
                                          double x) {
    const double t = (p - pl) / dp;
    const double u = (x - xl) / dx;
    double a = 0.0;
    for (int i = 3; i >= 0; --i)
        a = ((c[4 * i + 3] * u + c[4 * i + 2]) * u + c[4 * i + 1]) * u + t * a + c[4 * i];
    return a;
}

template <class Fluid>
double Refrigerant<Fluid>::bcubicDxResults(double pl, double xl, double dp, double dx, const double* c, double p,
                                           double x) {
    const double t = (p - pl) / dp;
    const double u = (x - xl) / dx;
    double a = 0.0;
    for (int i = 3; i >= 0; --i)
        a = (2.0 * c[4 * i + 2] + 3.0 * c[4 * i + 3] * u) * u + t * a + c[4 * i + 1];
    return a / dx;
}

template <class Fluid>
double Refrigerant<Fluid>::bcubicDpResults(double pl, double xl, double dp, double dx, const double* c, double p,
                                           double x) {
    const double t = (p - pl) / dp;
    const double u = (x - xl) / dx;
    double a = 0.0;
    for (int j = 3; j >= 0; --j)
        a = (2.0 * c[8 + j] + 3.0 * c[12 + j] * t) * t + u * a + c[4 + j];
    return a / dp;
}

// ---------------------------------------------------------------------------------------------------------
// General table.

namespace bicubic_detail {

// The general-table stencil for column k of cell (row, col) at state (p, x), with the pseudo-critical and
// saturation-line cuts; optionally the corner derivatives. Shared by the single-column and the record path,
// which differ only in the line rule of the transport columns.
template <class Fluid> struct GenStencil {
    static constexpr double kLiquidShift = -1e-4;
    static constexpr double kDomeShift = 1e-4;
    static constexpr double kVapourShift = 1.0001;
    static constexpr double kPseudoLimit = Fluid::PSEUDO - 100.0;

    // Column of 100 x in whole hundredths, as the cell location computes it.
    static constexpr int columnOfHundredths(double hundredths) {
        double magnitude = Fluid::XLGEN < 0 ? -Fluid::XLGEN : Fluid::XLGEN;
        double off = (Fluid::XLGEN < 0 ? -1.0 : 1.0) * static_cast<int>(magnitude * 100.0 + 0.5);
        return Fluid::NX_SUB_EXTEND + static_cast<int>(((hundredths - off) * Fluid::XINCGEN_RE) * 0.01);
    }
    static constexpr int kLiquidLine = columnOfHundredths(0.0);
    static constexpr int kVapourLine = columnOfHundredths(100.0);

    static LineRule lineRule(int k, bool recordPath) {
        if (k == 2)
            return LineRule::cutAtPhaseBoundaries;
        if (k == 4)
            return LineRule::cutInsideDome;
        if (k >= 8 && k <= 11)
            return recordPath ? LineRule::cutAtPhaseBoundaries : LineRule::oneSidedAtLines;
        if (k == 13 && !recordPath)
            return LineRule::oneSidedAtLines;
        return LineRule::none;
    }

    static double gen(int r, int c, int k) {
        return static_cast<double>(Fluid::GEN[(static_cast<long>(r) * Fluid::NXGEN + c) * Fluid::NGENCOL + k]);
    }

    static void read(Stencil& s, int k, int row, int col, bool withValues) {
        const bool firstRow = row == 0, lastRow = row == Fluid::NPGEN - 2;
        const bool firstCol = col == 0, lastCol = col == Fluid::NXGEN - 2;
        // Pressure belongs to the row and x to the column: read each once.
        for (int i = firstRow ? 0 : -1; i <= (lastRow ? 1 : 2); ++i) {
            const double p = gen(row + i, col, 0);
            for (int j = -1; j <= 2; ++j)
                s.P(i, j) = p;
        }
        for (int j = firstCol ? 0 : -1; j <= (lastCol ? 1 : 2); ++j) {
            const double x = gen(row, col + j, 1);
            for (int i = -1; i <= 2; ++i)
                s.X(i, j) = x;
        }
        if (withValues)
            for (int i = firstRow ? 0 : -1; i <= (lastRow ? 1 : 2); ++i)
                for (int j = firstCol ? 0 : -1; j <= (lastCol ? 1 : 2); ++j)
                    s.V(i, j) = gen(row + i, col + j, k);
        continueBeyondEdges(s, firstRow, lastRow, firstCol, lastCol);
    }

    // Builds the stencil; with d set, also the corner derivatives. pseudoRowTwo: whether the move of stencil
    // row 2 to the pseudo-critical limit is made (it changes no corner coordinate).
    static void build(Stencil& s, CornerDerivatives* d, int k, double p, double x, int row, int col,
                      bool recordPath, bool pseudoRowTwo = true) {
        read(s, k, row, col, d != nullptr);
        if (d)
            centredDerivatives(s, *d);

        // The cell below the pseudo-critical row is cut at pL; no stencil reaches across it.
        bool moved = false;
        if (row + 1 == Fluid::N_SUB_LOW) {
            if (p < kPseudoLimit) {
                copyRow(s, 2, 1);
                moveRow(s, 1, 0, 1, kPseudoLimit);
            } else {
                copyRow(s, -1, 0);
                moveRow(s, 0, 1, 0, kPseudoLimit);
            }
            moved = true;
        } else if (row + 2 == Fluid::N_SUB_LOW && pseudoRowTwo) {
            moveRow(s, 2, 1, 2, kPseudoLimit);
            moved = true;
        }
        if (moved && d)
            centredDerivatives(s, *d);

        applyLineRule(s, d, lineRule(k, recordPath), x, col);

        if (d)
            tableEdgeDerivatives(s, *d, row == 0, row == Fluid::NPGEN - 2, col == 0, col == Fluid::NXGEN - 2);
    }

    // SW = 0, NW = 1, NE = 2, SE = 3.
    static void applyLineRule(Stencil& s, CornerDerivatives* d, LineRule rule, double x, int col) {
        auto recompute = [&]() {
            if (d)
                centredDerivatives(s, *d);
        };
        auto pairs = [&](int n, int m, int c, int e) {
            if (d)
                useColumnPair(s, *d, n, m, c, e);
        };
        switch (rule) {
        case LineRule::none:
            return;
        case LineRule::cutAtPhaseBoundaries:
            if (col + 1 == kLiquidLine) {
                if (x < kLiquidShift) {
                    copyColumn(s, 2, 1);
                    moveColumn(s, 1, 0, 1, kLiquidShift);
                    recompute();
                } else {
                    copyColumn(s, -1, 0);
                    moveColumn(s, 0, 0, 1, kLiquidShift);
                    recompute();
                    pairs(2, 3, 2, 1);
                }
            } else if (col == kLiquidLine) {
                moveColumn(s, -1, 0, -1, kLiquidShift);
                recompute();
                pairs(0, 1, 1, 0);
            } else if (col == kVapourLine) {
                if (x < kVapourShift) {
                    copyColumn(s, 2, 1);
                    moveColumn(s, 1, 0, 1, kVapourShift);
                    recompute();
                    pairs(0, 1, 0, -1);
                } else {
                    copyColumn(s, -1, 0);
                    moveColumn(s, 0, 0, 1, kVapourShift);
                    recompute();
                }
            } else if (col + 1 == kVapourLine) {
                moveColumn(s, 2, 1, 2, kVapourShift);
                recompute();
                pairs(2, 3, 1, 0);
            }
            return;
        case LineRule::cutInsideDome:
            if (col == kLiquidLine) {
                if (x < kDomeShift) {
                    copyColumn(s, 2, 1);
                    moveColumn(s, 1, 0, 1, kDomeShift);
                    recompute();
                    pairs(0, 1, 0, -1);
                } else {
                    copyColumn(s, -1, 0);
                    moveColumn(s, 0, 0, 1, kDomeShift);
                    recompute();
                }
            } else if (col + 1 == kLiquidLine) {
                moveColumn(s, 2, 1, 2, kDomeShift);
                recompute();
                pairs(2, 3, 1, 0);
            }
            return;
        case LineRule::oneSidedAtLines:
            if (col + 1 == kLiquidLine)
                pairs(2, 3, 1, 0);
            else if (col == kVapourLine)
                pairs(0, 1, 1, 0);
            return;
        }
    }
};

} // namespace bicubic_detail

template <class Fluid>
void Refrigerant<Fluid>::FGenIndexBicubic_PX(int k, double p, double x, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    int row, col;
    double xre;
    computeGenIndex(p, x, row, col, xre);
    bicubic_detail::Stencil s{};
    bicubic_detail::CornerDerivatives d{y1, y2, y12};
    bicubic_detail::GenStencil<Fluid>::build(s, &d, k, p, x, row, col, false);
    bicubic_detail::writeStencil(s, V, P, X);
}

template <class Fluid>
void Refrigerant<Fluid>::getGenCornerPXValueBicubic(int k, double p, double x, int row, int col, double* P,
                                                    double* X) {
    bicubic_detail::Stencil s{};
    bicubic_detail::GenStencil<Fluid>::build(s, nullptr, k, p, x, row, col, true, false);
    bicubic_detail::writeStencil(s, nullptr, P, X);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeGenCornerDerivativeBicubic(int k, double p, double x, int row, int col, double* P,
                                                           double* X, double* V, double* y1, double* y2,
                                                           double* y12) {
    bicubic_detail::Stencil s{};
    bicubic_detail::CornerDerivatives d{y1, y2, y12};
    bicubic_detail::GenStencil<Fluid>::build(s, &d, k, p, x, row, col, true);
    bicubic_detail::writeStencil(s, V, P, X);
}

template <class Fluid> int Refrigerant<Fluid>::computeGenErrorFlagBicubic(double p, double x, int row, int col) {
    // Negated range test: a pressure that is not a number is out of range as well.
    if (!(p >= Fluid::PLGEN && p <= Fluid::PUGEN))
        return ErrorFlagNum::outRange::outUpper::pout;
    if (p < Fluid::PSEUDO) {
        auto clampIndex = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
        auto gridX = [](int c) { return static_cast<double>(Fluid::GEN[c * Fluid::NGENCOL + 1]); };
        const double xw = gridX(clampIndex(col - 1, Fluid::NXGEN - 1));
        const double xe = gridX(clampIndex(col + 2, Fluid::NXGEN - 1));
        for (int i = -1; i <= 2; ++i) {
            const int r = clampIndex(row + i, Fluid::NPGEN - 1);
            const double xlow = static_cast<double>(Fluid::ERR[r * Fluid::NERRCOL + 1]);
            const double xhigh = static_cast<double>(Fluid::ERR[r * Fluid::NERRCOL + 2]);
            if (xlow > xw || xe > xhigh)
                return ErrorFlagNum::outRange::outUpper::xout;
        }
    }
    // The stencil test passes any x beyond the edge cells, where the patch extrapolates.
    if (!(x >= Fluid::XLGEN && x <= Fluid::XUGEN))
        return ErrorFlagNum::outRange::outUpper::xout;
    if (0.0 < x && x < 1.0)
        return ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Saturated-phase and concentration tables: no cuts, centred differences and the table-edge rules.

namespace bicubic_detail {

template <class Fluid> struct SatStencil {
    // Reads column k of a table with `width` floats per record at the stencil points inside the table.
    static void readValues(Stencil& s, const float* table, int width, int k, int row, int col, bool coordinates) {
        for (int i = -1; i <= 2; ++i) {
            int r = row + i;
            if (r < 0 || r > Fluid::NPSAT - 1)
                continue;
            for (int j = -1; j <= 2; ++j) {
                int c = col + j;
                if (c < 0 || c > Fluid::NXSAT - 1)
                    continue;
                const float* point = table + (static_cast<long>(r) * Fluid::NXSAT + c) * width;
                s.V(i, j) = static_cast<double>(point[k]);
                if (coordinates) {
                    s.P(i, j) = static_cast<double>(point[0]);
                    s.X(i, j) = static_cast<double>(point[1]);
                }
            }
        }
    }

    static bool firstRow(int row) { return row == 0; }
    static bool lastRow(int row) { return row == Fluid::NPSAT - 2; }
    static bool firstCol(int col) { return col == 0; }
    static bool lastCol(int col) { return col == Fluid::NXSAT - 2; }

    static void derivatives(Stencil& s, CornerDerivatives& d, int row, int col) {
        centredDerivatives(s, d);
        tableEdgeDerivatives(s, d, firstRow(row), lastRow(row), firstCol(col), lastCol(col));
    }

    // Values (and, from the table, coordinates) of the whole stencil; beyond-edge points continued.
    static void fill(Stencil& s, const float* table, int width, int k, int row, int col, bool coordinates) {
        readValues(s, table, width, k, row, col, coordinates);
        continueBeyondEdges(s, firstRow(row), lastRow(row), firstCol(col), lastCol(col), coordinates);
    }

    // Cell of the single-column path: quotients rather than the reciprocals of the record path.
    static void locate(double p, double x, int& row, int& col) {
        if (p < Fluid::PLSAT)
            row = 0;
        else if (p < Fluid::PUSAT / Fluid::PINCSAT)
            row = static_cast<int>(std::log(p / Fluid::PLSAT) / Fluid::logPsat);
        else
            row = Fluid::NPSAT - 2;
        if (!(x >= Fluid::XLSAT))
            col = 0;
        else if (x < Fluid::XUSAT - Fluid::XINCSAT)
            col = static_cast<int>((x - Fluid::XLSAT) / Fluid::XINCSAT);
        else
            col = Fluid::NXSAT - 2;
    }

    static void singleColumn(const float* table, int width, int k, double p, double x, double* V, double* P,
                             double* X, double* y1, double* y2, double* y12) {
        int row, col;
        locate(p, x, row, col);
        Stencil s{};
        CornerDerivatives d{y1, y2, y12};
        fill(s, table, width, k, row, col, true);
        derivatives(s, d, row, col);
        writeStencil(s, V, P, X);
    }

    static void recordColumn(const float* table, int width, int k, int row, int col, const double* P, const double* X,
                             double* V, double* y1, double* y2, double* y12) {
        Stencil s{};
        readStencilCoordinates(s, P, X);
        CornerDerivatives d{y1, y2, y12};
        fill(s, table, width, k, row, col, false);
        derivatives(s, d, row, col);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                V[kStencilPosition[r][c]] = s.v[r][c];
    }
};

} // namespace bicubic_detail

template <class Fluid>
void Refrigerant<Fluid>::FSatIndexBicubic_PX(int k, double p, double x, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    bicubic_detail::SatStencil<Fluid>::singleColumn(Fluid::SAT, Fluid::NSATCOL, k, p, x, V, P, X, y1, y2, y12);
}

template <class Fluid>
void Refrigerant<Fluid>::FConIndexBicubic_PX(int k, double p, double x, double* V, double* P, double* X, double* y1,
                                             double* y2, double* y12) {
    bicubic_detail::SatStencil<Fluid>::singleColumn(Fluid::CON, Fluid::NCONCOL, k, p, x, V, P, X, y1, y2, y12);
}

template <class Fluid>
void Refrigerant<Fluid>::getSatCornerPXValueBicubic(double, double, int row, int col, double* P, double* X) {
    bicubic_detail::Stencil s{};
    bicubic_detail::SatStencil<Fluid>::fill(s, Fluid::SAT, Fluid::NSATCOL, 0, row, col, true);
    bicubic_detail::writeStencil(s, nullptr, P, X);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeSatCornerDerivativeBicubic(int k, double, double, int row, int col, const double* P,
                                                           const double* X, double* V, double* y1, double* y2,
                                                           double* y12) {
    bicubic_detail::SatStencil<Fluid>::recordColumn(Fluid::SAT, Fluid::NSATCOL, k, row, col, P, X, V, y1, y2, y12);
}

template <class Fluid>
void Refrigerant<Fluid>::ComputeConCornerDerivativeBicubic(int k, double, double, int row, int col, const double* P,
                                                           const double* X, double* V, double* y1, double* y2,
                                                           double* y12) {
    bicubic_detail::SatStencil<Fluid>::recordColumn(Fluid::CON, Fluid::NCONCOL, k, row, col, P, X, V, y1, y2, y12);
}

} // namespace RefrigerantProperties
