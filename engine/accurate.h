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
//   - every other cell is the bicubic patch as it is, except in the first row (below).
// Along p every cell takes the bicubic stencil's rows and slopes (centred secants, the pseudo-critical cut of
// the top rows and the two-point slopes of the last row), but at the first row, where the dome curves and
// every other cell of the row take the three-point one-sided slope: so a column that is the same along a row
// (Ts) stays the same at every x of it, as in the tables, and a line cell meets the dome on the line. Beyond
// the table the cubics extrapolate as the bicubic patch's do.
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
    static bool nextToLine(int col) { return liquidCell(col) || vapourCell(col); }
    // The cells of this mode's own kernels: the dome, the cells next to the lines and the first row.
    static bool own(int row, int col) { return row == 0 || dome(col) || nextToLine(col); }
    // The dome curves run over every row: the two-phase region ends at the table's top row here.
    static_assert(F::N_SUB_LOW == F::NPGEN - 1, "a pseudo-critical row inside the table would end the dome there");
};

// Weights (w0, w1, w2) of the slope at a0 of the parabola through (a0, f0), (a1, f1), (a2, f2): one-sided,
// second order.
inline void parabolaWeights(double a0, double a1, double a2, double &w0, double &w1, double &w2) {
    w1 = (a0 - a2) / ((a1 - a0) * (a1 - a2));
    w2 = (a0 - a1) / ((a2 - a0) * (a2 - a1));
    w0 = -(w1 + w2);
}

// How a slope is taken at the inner points 1 and 2 of four points on a line: the centred secant (inner), or,
// where the point ends the line, the secant of the two inner points (pair, the bicubic stencil's rule) or the
// parabola's one-sided slope (parabola).
enum class End { inner, pair, parabola };

// Weights over the four points of the slopes at points 1 and 2. They depend on the coordinates a alone, so
// one set serves every column.
struct SlopeWeights {
    double at1[4] = {}, at2[4] = {};
    SlopeWeights(const double (&a)[4], End first, End last) {
        if (first == End::parabola) {
            parabolaWeights(a[1], a[2], a[3], at1[1], at1[2], at1[3]);
        } else if (first == End::pair) {
            at1[2] = 1.0 / (a[2] - a[1]);
            at1[1] = -at1[2];
        } else {
            at1[2] = 1.0 / (a[2] - a[0]);
            at1[0] = -at1[2];
        }
        if (last == End::parabola) {
            parabolaWeights(a[2], a[1], a[0], at2[2], at2[1], at2[0]);
        } else if (last == End::pair) {
            at2[2] = 1.0 / (a[2] - a[1]);
            at2[1] = -at2[2];
        } else {
            at2[3] = 1.0 / (a[3] - a[1]);
            at2[1] = -at2[3];
        }
    }
};
template <class T> inline T weighted(const double (&w)[4], const T (&f)[4]) {
    return w[0] * f[0] + w[1] * f[1] + w[2] * f[2] + w[3] * f[3];
}

// The ends of the slopes along p in cell row `row`.
template <class F> inline End firstRowEnd(int row) { return row == 0 ? End::parabola : End::inner; }
template <class F> inline End lastRowEnd(int row) { return row == F::NPGEN - 2 ? End::pair : End::inner; }

// Value and p slope of a curve along p.
struct Curve {
    double value, slope;
};

// Table rows row - 1 .. row + 2 of cell row `row` (held to the table) as the stencil takes them at p: their
// pressures, moved by the pseudo-critical cut of the top rows, the slope weights and the Hermite basis at p on
// the cell (P1, P2).
template <class F> struct Rows {
    Rows(int row, double p)
        : pseudo(gen_patch::shapeOf<F>(gen_patch::Rule::none, row, 0, p, 0.0).pseudo),
          weights(pressures(row), firstRowEnd<F>(row), lastRowEnd<F>(row)) {
        const double dp = P[2] - P[1], t = (p - P[1]) / dp, w = 1.0 - t;
        h00 = (1.0 + 2.0 * t) * w * w;
        h01 = t * t * (3.0 - 2.0 * t);
        h10 = dp * (t * w * w);
        h11 = dp * (t * t * (t - 1.0));
        g00 = 6.0 * t * (t - 1.0) / dp; // d h00 / dp; d h01 / dp = -g00
        g10 = (3.0 * t - 4.0) * t + 1.0;
        g11 = (3.0 * t - 2.0) * t;
    }
    // The curve of column k along table column c.
    Curve curve(int k, int c) const {
        double f[4];
        for (int i = 0; i < 4; ++i)
            f[i] = gen_patch::gen<F>(at[i], c, k);
        // The moves of the bicubic stencil (gen_patch::applyShape), on the rows as read.
        using S = gen_patch::Shape;
        const double pL = gen_patch::Cuts<F>::kPseudoLimit;
        if (pseudo == S::northToLimit) {
            f[3] = f[2];
            f[2] = ((f[1] - f[2]) * (pL - read[1])) / (read[1] - read[2]) + f[1];
        } else if (pseudo == S::southToLimit) {
            f[0] = f[1];
            f[1] = ((f[2] - f[1]) * (pL - read[2])) / (read[2] - read[1]) + f[2];
        } else if (pseudo == S::rowTwoToLimit) {
            f[3] = ((f[2] - f[3]) * (pL - read[2])) / (read[2] - read[3]) + f[2];
        }
        const double s1 = weighted(weights.at1, f), s2 = weighted(weights.at2, f);
        return {f[1] * h00 + f[2] * h01 + (s1 * h10 + s2 * h11), (f[1] - f[2]) * g00 + s1 * g10 + s2 * g11};
    }

    gen_patch::Shape::Pseudo pseudo;
    int at[4];
    double read[4]; // the pressures of the rows as read
    double P[4];    // and as the cut leaves them
    SlopeWeights weights;
    double h00 = 0.0, h01 = 0.0, h10 = 0.0, h11 = 0.0, g00 = 0.0, g10 = 0.0, g11 = 0.0;

  private:
    const double (&pressures(int row))[4] {
        for (int i = 0; i < 4; ++i) {
            at[i] = std::clamp(row + i - 1, 0, F::NPGEN - 1);
            read[i] = P[i] = gen_patch::gen<F>(at[i], 0, 0);
        }
        using S = gen_patch::Shape;
        const double pL = gen_patch::Cuts<F>::kPseudoLimit;
        if (pseudo == S::northToLimit) {
            P[3] = P[2];
            P[2] = pL;
        } else if (pseudo == S::southToLimit) {
            P[0] = P[1];
            P[1] = pL;
        } else if (pseudo == S::rowTwoToLimit) {
            P[3] = pL;
        }
        return P;
    }
};

// Columns ks (or their slopes) at (p, x) in a dome cell of row `row`.
template <class F, Eval E, int N>
inline void domeColumns(const int (&ks)[N], double p, double x, int row, double (&out)[N]) {
    const Rows<F> rows(row, p);
    for (int n = 0; n < N; ++n) {
        const int k = ks[n] == kVx ? kV : ks[n];
        const Curve l = rows.curve(k, Lines<F>::kLiquid), v = rows.curve(k, Lines<F>::kVapour);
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
    const Rows<F> rows(row, p);
    liquid = rows.curve(k, Lines<F>::kLiquid).value;
    vapour = rows.curve(k, Lines<F>::kVapour).value;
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


// The patches of columns ks on a cell next to a line, with one-sided x slopes at the line, or on another cell
// of the first row, with the bicubic stencil's x slopes; the p slopes of the dome curves in both.
template <class F, int N>
inline void linePatch(const int (&ks)[N], double p, int row, int col, gen_patch::Patch<N> &out) {
    gen_patch::Stencil<N> s;
    gen_patch::readStencil<F>(s, ks, row, col);
    gen_patch::applyShape<F>(s, gen_patch::shapeOf<F>(gen_patch::Rule::none, row, col, p, 0.0));
    const SlopeWeights alongP(s.P, firstRowEnd<F>(row), lastRowEnd<F>(row));
    // x slopes at the cell's west (index 1) and east (index 2) columns: next to a line, one-sided into the
    // phase at the line (the liquid line is the east column, the vapour line the west one) and centred at the
    // other; elsewhere centred, and two-point at the table's first and last column.
    const bool liquid = Lines<F>::liquidCell(col), vapour = Lines<F>::vapourCell(col);
    const SlopeWeights alongX = liquid   ? SlopeWeights(s.X, End::inner, End::parabola)
                                : vapour ? SlopeWeights(s.X, End::parabola, End::inner)
                                         : SlopeWeights(s.X, col == 0 ? End::pair : End::inner,
                                                        col == F::NXGEN - 2 ? End::pair : End::inner);
    const double dp = s.P[2] - s.P[1], dx = s.X[2] - s.X[1];
    out.pl = s.P[1];
    out.xl = s.X[1];
    out.dp = dp;
    out.dx = dx;
    double q[16][N];
    for (int n = 0; n < N; ++n) {
        double west[4], east[4], gWest[4], gEast[4]; // values and x slopes of the two columns, per stencil row
        for (int r = 0; r < 4; ++r) {
            const double f[4] = {s.V[r][0][n], s.V[r][1][n], s.V[r][2][n], s.V[r][3][n]};
            west[r] = f[1];
            east[r] = f[2];
            gWest[r] = weighted(alongX.at1, f);
            gEast[r] = weighted(alongX.at2, f);
        }
        // Corners SW, NW, NE, SE.
        q[0][n] = west[1];
        q[1][n] = west[2];
        q[2][n] = east[2];
        q[3][n] = east[1];
        q[4][n] = weighted(alongP.at1, west) * dp;
        q[5][n] = weighted(alongP.at2, west) * dp;
        q[6][n] = weighted(alongP.at2, east) * dp;
        q[7][n] = weighted(alongP.at1, east) * dp;
        q[8][n] = gWest[1] * dx;
        q[9][n] = gWest[2] * dx;
        q[10][n] = gEast[2] * dx;
        q[11][n] = gEast[1] * dx;
        const double area = dp * dx;
        q[12][n] = weighted(alongP.at1, gWest) * area;
        q[13][n] = weighted(alongP.at2, gWest) * area;
        q[14][n] = weighted(alongP.at2, gEast) * area;
        q[15][n] = weighted(alongP.at1, gEast) * area;
    }
    gen_patch::weightedRows<N>(q, out.c, std::make_integer_sequence<int, 16>{});
}

// Columns ks (or their slopes) at (p, x) in a cell of linePatch.
template <class F, Eval E, int N>
inline void lineColumns(const int (&ks)[N], double p, double x, int row, int col, double (&out)[N]) {
    // Next to a line vx is the x slope of v; the other cells of the first row interpolate the column itself.
    const bool nextToLine = Lines<F>::nextToLine(col);
    int read[N];
    bool slopeOfV = false;
    for (int n = 0; n < N; ++n) {
        const bool vx = nextToLine && ks[n] == kVx;
        read[n] = vx ? kV : ks[n];
        slopeOfV = slopeOfV || vx;
    }
    gen_patch::Patch<N> patch;
    linePatch<F>(read, p, row, col, patch);
    if (!slopeOfV) {
        gen_patch::evaluate<E>(patch, p, x, out);
        return;
    }
    const double t = (p - patch.pl) / patch.dp, u = (x - patch.xl) / patch.dx;
    for (int n = 0; n < N; ++n) {
        const int b = nextToLine && ks[n] == kVx ? 1 : 0; // vx: the x derivative of v
        const double scaleX = b == 1 ? 1.0 / patch.dx : 1.0;
        if (E == Eval::value)
            out[n] = patchSum(patch, n, t, u, 0, b) * scaleX;
        else if (E == Eval::slopeX)
            out[n] = patchSum(patch, n, t, u, 0, b + 1) * scaleX / patch.dx;
        else
            out[n] = patchSum(patch, n, t, u, 1, b) * scaleX / patch.dp;
    }
}

// Columns ks (or their slopes) at (p, x) on cell (row, col): the dome, the cells next to the lines and the
// other cells of the first row, the bicubic patch.
template <class F, Eval E, int N>
inline void columnsOnCell(const int (&ks)[N], double p, double x, int row, int col, double (&out)[N]) {
    if (Lines<F>::dome(col))
        domeColumns<F, E>(ks, p, x, row, out);
    else if (Lines<F>::own(row, col))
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
