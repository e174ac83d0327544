#pragma once
// The accurate interpolation: the bicubic patch without its errors at the saturation lines.
//
// Next to a line the bicubic stencil centres its x slopes across the kink (or, in the 1e-4 slivers, takes
// them one-sided on one end and from the dome chord on the other), and the cubic sags below the chord by up
// to 4/27 of the slope jump times the cell width: inside the dome the slope of v is some 15 000 times the
// liquid one at 5 kPa. This mode removes the cause instead of cutting the cells:
//   - inside the dome every column is what the tables make it, the blend by x of its saturated-liquid and
//     saturated-vapour columns: L(p) + x (V(p) - L(p)), with L and V cubic Hermite curves along p of the
//     x = 0 and x = 1 columns. vx, the one column that does not blend (the table holds the mean of the
//     slopes on both sides of a line), is the x slope of that v, V(p) - L(p);
//   - in the two single-phase cells next to a line, the bicubic patch takes its x slopes at the line
//     corners one-sided, to second order, from that phase alone, and vx is the x slope of its v patch;
//   - every other cell is the bicubic patch as it is.
// The p slopes of the dome curves and of the line cells are the bicubic stencil's centred secants, and the
// three-point one-sided slopes at the first and the last row, so a line cell meets the dome on the line.
// Beyond the table's pressure range both continue linearly along p from the edge row: a cubic through the
// last cell, taken a hundred cells beyond it, would magnify the rounding of the table's floats.
#include "bicubic_patch.h"
#include "globals.h"

namespace RefrigerantProperties {
namespace accurate {

using gen_patch::Eval;

// Columns with a rule of their own: v, and vx, the x slope of v.
constexpr int kV = 4, kVx = 17;

template <class F> struct Lines {
    static constexpr int kLiquid = gen_patch::Cuts<F>::kLiquidLine; // table column of x = 0
    static constexpr int kVapour = gen_patch::Cuts<F>::kVapourLine; // table column of x = 1
    static bool dome(int col) { return kLiquid <= col && col < kVapour; }
    static bool liquidCell(int col) { return col + 1 == kLiquid; }
    static bool vapourCell(int col) { return col == kVapour; }
    static bool own(int col) { return dome(col) || liquidCell(col) || vapourCell(col); }
    // The dome curves run over every row: the two-phase region ends at the table's top row here.
    static_assert(F::N_SUB_LOW == F::NPGEN - 1, "a pseudo-critical row inside the table would end the dome there");
};

// Slope at a0 of the parabola through (a0, f0), (a1, f1), (a2, f2): one-sided, second order.
inline double endSlope(double f0, double f1, double f2, double a0, double a1, double a2) {
    const double s01 = (f1 - f0) / (a1 - a0), s12 = (f2 - f1) / (a2 - a1);
    return s01 - (s12 - s01) * ((a1 - a0) / (a2 - a0));
}

// Slopes at the two inner points (indices 1 and 2) of four values f on the coordinates a: centred
// secants, the end slope where the point is the first (first) or the last (last) of its line.
inline void innerSlopes(const double (&f)[4], const double (&a)[4], bool first, bool last, double &s1, double &s2) {
    s1 = first ? endSlope(f[1], f[2], f[3], a[1], a[2], a[3]) : (f[2] - f[0]) / (a[2] - a[0]);
    s2 = last ? endSlope(f[2], f[1], f[0], a[2], a[1], a[0]) : (f[3] - f[1]) / (a[3] - a[1]);
}

// Value and p slope of the Hermite curve through (P1, f1) and (P2, f2) with slopes s1, s2, continued
// linearly below P1 in the first cell and above P2 in the last.
struct Curve {
    double value, slope;
};
inline Curve hermite(double f1, double f2, double s1, double s2, double P1, double P2, bool first, bool last,
                     double p) {
    if (first && p < P1)
        return {f1 + s1 * (p - P1), s1};
    if (last && p > P2)
        return {f2 + s2 * (p - P2), s2};
    const double dp = P2 - P1, t = (p - P1) / dp, w = 1.0 - t;
    const double h00 = (1.0 + 2.0 * t) * w * w, h01 = t * t * (3.0 - 2.0 * t);
    const double h10 = t * w * w, h11 = t * t * (t - 1.0);
    const double g00 = 6.0 * t * (t - 1.0); // d h00 / dt; d h01 / dt = -g00
    const double g10 = (3.0 * t - 4.0) * t + 1.0, g11 = (3.0 * t - 2.0) * t;
    return {f1 * h00 + f2 * h01 + dp * (s1 * h10 + s2 * h11), (f1 - f2) * g00 / dp + s1 * g10 + s2 * g11};
}

// Table rows row - 1 .. row + 2 of cell row `row`, held to the table, and their pressures.
template <class F> struct Rows {
    explicit Rows(int row) : first(row == 0), last(row == F::NPGEN - 2) {
        for (int i = 0; i < 4; ++i) {
            at[i] = std::clamp(row + i - 1, 0, F::NPGEN - 1);
            P[i] = gen_patch::gen<F>(at[i], 0, 0);
        }
    }
    // The curve of column k along table column c at p.
    Curve curve(int k, int c, double p) const {
        double f[4];
        for (int i = 0; i < 4; ++i)
            f[i] = gen_patch::gen<F>(at[i], c, k);
        double s1, s2;
        innerSlopes(f, P, first, last, s1, s2);
        return hermite(f[1], f[2], s1, s2, P[1], P[2], first, last, p);
    }
    bool first, last;
    int at[4];
    double P[4];
};

// Columns ks (or their slopes) at (p, x) in a dome cell of row `row`.
template <class F, Eval E, int N>
inline void domeColumns(const int (&ks)[N], double p, double x, int row, double (&out)[N]) {
    const Rows<F> rows(row);
    for (int n = 0; n < N; ++n) {
        const int k = ks[n] == kVx ? kV : ks[n];
        const Curve l = rows.curve(k, Lines<F>::kLiquid, p), v = rows.curve(k, Lines<F>::kVapour, p);
        if (ks[n] == kVx)
            out[n] = E == Eval::value ? v.value - l.value : (E == Eval::slopeX ? 0.0 : v.slope - l.slope);
        else if (E == Eval::value)
            out[n] = l.value + x * (v.value - l.value);
        else if (E == Eval::slopeX)
            out[n] = v.value - l.value;
        else
            out[n] = l.slope + x * (v.slope - l.slope);
    }
}

// The saturated-liquid and saturated-vapour curves of column k at p in cell row `row` (h for the quality of
// (p, h)).
template <class F> inline void liquidVapour(int k, int row, double p, double &liquid, double &vapour) {
    const Rows<F> rows(row);
    liquid = rows.curve(k, Lines<F>::kLiquid, p).value;
    vapour = rows.curve(k, Lines<F>::kVapour, p).value;
}

// Sum over the patch of c[4i + j] (d/dt)^a t^i (d/du)^b u^j at (t, u).
template <int N> inline double patchSum(const gen_patch::Patch<N> &patch, int n, double t, double u, int a, int b) {
    auto term = [](int power, int order, double s) {
        double factor = 1.0;
        for (int m = 0; m < order; ++m)
            factor *= power - m;
        if (power < order)
            return 0.0;
        double v = factor;
        for (int m = 0; m < power - order; ++m)
            v *= s;
        return v;
    };
    double sum = 0.0;
    for (int i = 3; i >= 0; --i)
        for (int j = 3; j >= 0; --j)
            sum += patch.c[4 * i + j][n] * term(i, a, t) * term(j, b, u);
    return sum;
}

// The patch of the v column of a line cell, and of every other column, with one-sided x slopes at the line.
template <class F, int N>
inline void linePatch(const int (&ks)[N], int row, int col, gen_patch::Patch<N> &out, int &lineColumn) {
    gen_patch::Stencil<N> s;
    gen_patch::readStencil<F>(s, ks, row, col);
    const bool liquid = Lines<F>::liquidCell(col);
    lineColumn = liquid ? 2 : 1; // stencil index of the line's column
    const bool first = row == 0, last = row == F::NPGEN - 2;
    // x slope at the stencil column j (index 1 or 2) in stencil row r: one-sided into the phase at the line.
    auto slopeX = [&](int r, int j, int n) {
        const double(&X)[4] = s.X;
        if (j == lineColumn)
            return liquid ? endSlope(s.V[r][2][n], s.V[r][1][n], s.V[r][0][n], X[2], X[1], X[0])
                          : endSlope(s.V[r][1][n], s.V[r][2][n], s.V[r][3][n], X[1], X[2], X[3]);
        return (s.V[r][j + 1][n] - s.V[r][j - 1][n]) / (X[j + 1] - X[j - 1]);
    };
    constexpr int cornerRow[4] = {1, 2, 2, 1}, cornerCol[4] = {1, 1, 2, 2}; // SW, NW, NE, SE
    const double dp = s.P[2] - s.P[1], dx = s.X[2] - s.X[1];
    out.pl = s.P[1];
    out.xl = s.X[1];
    out.dp = dp;
    out.dx = dx;
    double q[16][N];
    for (int n = 0; n < N; ++n) {
        for (int corner = 0; corner < 4; ++corner) {
            const int i = cornerRow[corner], j = cornerCol[corner];
            double f[4], g[4];
            for (int r = 0; r < 4; ++r) {
                f[r] = s.V[r][j][n];
                g[r] = slopeX(r, j, n);
            }
            double f1, f2, g1, g2;
            innerSlopes(f, s.P, first, last, f1, f2);
            innerSlopes(g, s.P, first, last, g1, g2);
            q[corner][n] = s.V[i][j][n];
            q[4 + corner][n] = (i == 1 ? f1 : f2) * dp;
            q[8 + corner][n] = g[i] * dx;
            q[12 + corner][n] = (i == 1 ? g1 : g2) * (dp * dx);
        }
    }
    gen_patch::weightedRows<N>(q, out.c, std::make_integer_sequence<int, 16>{});
}

// Columns ks (or their slopes) at (p, x) in a line cell.
template <class F, Eval E, int N>
inline void lineColumns(const int (&ks)[N], double p, double x, int row, int col, double (&out)[N]) {
    int read[N];
    for (int n = 0; n < N; ++n)
        read[n] = ks[n] == kVx ? kV : ks[n];
    gen_patch::Patch<N> patch;
    int lineColumn = 0;
    linePatch<F>(read, row, col, patch, lineColumn);
    const double t = (p - patch.pl) / patch.dp, u = (x - patch.xl) / patch.dx;
    // Linear along p beyond the table's first and last row.
    double tc = t;
    if (row == 0 && t < 0.0)
        tc = 0.0;
    else if (row == F::NPGEN - 2 && t > 1.0)
        tc = 1.0;
    for (int n = 0; n < N; ++n) {
        const int b = ks[n] == kVx ? 1 : 0; // x derivatives taken of the value
        const double scaleX = b == 1 ? 1.0 / patch.dx : 1.0;
        auto along = [&](int a, int bb) {
            if (tc == t)
                return patchSum(patch, n, t, u, a, bb);
            return a == 0 ? patchSum(patch, n, tc, u, 0, bb) + (t - tc) * patchSum(patch, n, tc, u, 1, bb)
                          : patchSum(patch, n, tc, u, a, bb);
        };
        if (E == Eval::value)
            out[n] = along(0, b) * scaleX;
        else if (E == Eval::slopeX)
            out[n] = along(0, b + 1) * scaleX / patch.dx;
        else
            out[n] = along(1, b) * scaleX / patch.dp;
    }
}

// Columns ks (or their slopes) at (p, x) on cell (row, col): the dome, the line cells, the bicubic patch.
template <class F, Eval E, int N>
inline void columnsOnCell(const int (&ks)[N], double p, double x, int row, int col, double (&out)[N]) {
    if (Lines<F>::dome(col))
        domeColumns<F, E>(ks, p, x, row, out);
    else if (Lines<F>::liquidCell(col) || Lines<F>::vapourCell(col))
        lineColumns<F, E>(ks, p, x, row, col, out);
    else
        gen_patch::columnsOnCell<F, E, N>(ks, false, p, x, row, col, out);
}

// Columns ks on a located cell off the bilinear path, in the mode Use_accurate selects; recordPath chooses the
// bicubic path's rules for the transport columns next to the lines.
template <class F, Eval E, int N>
inline void inMode(const int (&ks)[N], bool recordPath, double p, double x, int row, int col, double (&out)[N]) {
    if (Use_accurate)
        columnsOnCell<F, E>(ks, p, x, row, col, out);
    else
        gen_patch::columnsOnCell<F, E, N>(ks, recordPath, p, x, row, col, out);
}

} // namespace accurate
} // namespace RefrigerantProperties
