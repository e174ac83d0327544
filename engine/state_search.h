#pragma once
// The search of the state entry. A state is the pair (p, x); each input is a quantity evaluated at (p, x)
// by the library's own single-property operations, so an answer gives back its inputs exactly as a host
// would evaluate them.
//
// Plan:
//   - a pressure-only input (p, or Ts through the saturation line) fixes p; the other input then fixes x
//     along that row (every quantity is non-decreasing in x at fixed p; T and dTsh are flat in the dome);
//   - otherwise one input (x, else h, s, v) is solved for x on each pressure row it is asked at and the
//     other becomes a residual g(p). The pair's inverse map (state_pair_index.h, made by the generator)
//     names the rows that can hold a valid state; g is sampled on a set of them; every interval with a change
//     of sign, and every interval where the first input leaves the row's valid range, is refined by
//     bisection down to brackets that a safeguarded secant (Brent) closes. Several roots are reported.
// Only states inside the valid region are searched: the x range of each row is the one whose record
// status is 0 or 501 in the current interpolation mode.
#include <cmath>
#include <limits>

#include "definitions.h"
#include "state_entry.h"
#include "state_newton.h"
#include "state_pair_index.h"
#include "state_tolerance.h"
#include "status_trust.h"

namespace RefrigerantProperties {
namespace state_search {

using namespace state_entry;

// The general-table column of a searched quantity (dTsh is T less Ts: columns 2 and 3).
constexpr int tableColumnOf(int q) { return q == qH ? 5 : q == qS ? 6 : q == qV ? 4 : 2; }

// One quantity along the row of cells holding p: each x column's south and north values mixed by the
// pressure fraction, as the bilinear lookup mixes them.
template <class F> struct RowLine {
    RowLine(int q, double p) : q_(q), k_(tableColumnOf(q)), row_(locateGenRow<F>(p)) {
        south_ = &F::GEN[row_ * F::NXGEN * F::NGENCOL];
        north_ = south_ + F::NXGEN * F::NGENCOL;
        const double p0 = south_[0], p1 = north_[0];
        fp_ = (p - p0) / (p1 - p0);
        gp_ = 1.0 - fp_;
    }
    int row() const { return row_; }
    // table column k of x column c
    double mix(int k, int c) const { return south_[c * F::NGENCOL + k] * gp_ + north_[c * F::NGENCOL + k] * fp_; }
    double operator()(int c) const {
        const float *a = south_ + c * F::NGENCOL, *b = north_ + c * F::NGENCOL;
        double va = a[k_], vb = b[k_];
        if (q_ == qDTsh) {
            va -= a[3];
            vb -= b[3];
        }
        return va * gp_ + vb * fp_;
    }

  private:
    int q_, k_, row_;
    const float *south_;
    const float *north_;
    double fp_, gp_;
};

// Brent's method on [a, b] with f(a), f(b) of opposite signs (or one zero): stops at |f| <= ftol or when
// the bracket cannot shrink further. Returns the best point; fbest its value.
template <class Fn> double brent(Fn f, double a, double fa, double b, double fb, double ftol, double &fbest) {
    if (std::fabs(fa) < std::fabs(fb)) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    double c = a, fc = fa, d = b - a, e = d;
    for (int it = 0; it < 200; ++it) {
        if ((fb > 0.0) == (fc > 0.0) && fb != 0.0 && fc != 0.0) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(b);
        const double xm = 0.5 * (c - b);
        if (std::fabs(fb) <= ftol || std::fabs(xm) <= tol1 || fb == 0.0)
            break;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                const double qq = fa / fc, r = fb / fc;
                p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
                q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            if (2.0 * p < std::fmin(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : (xm > 0.0 ? tol1 : -tol1);
        fb = f(b);
    }
    fbest = fb;
    return b;
}

// The columns of the saturation lines x = 0 and x = 1.
template <class F> constexpr int kLiquidLine = static_cast<int>(-F::XLGEN *F::XINCGEN_RE + 0.5);
template <class F> constexpr int kVapourLine = kLiquidLine<F> + static_cast<int>(F::XINCGEN_RE + 0.5);

// The column c with column(c) <= y < column(c + 1), given column(lo) <= y <= column(hi) for a
// non-decreasing column(): interpolation search, with a bisection after any step that fails to halve the
// bracket. Smooth rows take two or three probes where bisection takes eight: at random states every probe
// is a cache miss.
template <class Column>
int crossingColumn(Column column, double y, int lo, double vlo, int hi, double vhi, int knotA, int knotB) {
    // The rows bend hardest at the saturation lines (T is flat between them, v and s change slope): split
    // there first, so that the search runs on one smooth piece.
    for (int knot : {knotA, knotB})
        if (lo < knot && knot < hi) {
            const double vk = column(knot);
            if (vk <= y) {
                lo = knot;
                vlo = vk;
            } else {
                hi = knot;
                vhi = vk;
            }
        }
    bool bisect = false;
    while (hi - lo > 1) {
        const int width = hi - lo;
        int m = (lo + hi) / 2;
        if (!bisect && vhi > vlo) {
            m = lo + static_cast<int>((y - vlo) / (vhi - vlo) * width);
            m = m <= lo ? lo + 1 : (m >= hi ? hi - 1 : m);
        }
        const double vm = column(m);
        if (vm <= y) {
            lo = m;
            vlo = vm;
        } else {
            hi = m;
            vhi = vm;
        }
        bisect = !bisect && 2 * (hi - lo) > width;
    }
    return lo;
}

// The column c with column(c) <= y < column(c + 1), given column(lo) <= y < column(hi) for a
// non-decreasing column(): each interpolated probe reads its neighbour too (the next record, the same
// cache lines), so a smooth piece closes in one or two probes where interpolation alone creeps up on one
// side; bisection after six.
template <class Column> int cellOf(Column column, double y, int lo, double vlo, int hi, double vhi) {
    for (int it = 0; it < 6 && hi - lo > 1 && vhi > vlo; ++it) {
        int m = lo + static_cast<int>((y - vlo) / (vhi - vlo) * (hi - lo));
        m = m < lo ? lo : (m > hi - 1 ? hi - 1 : m);
        const double vm = column(m);
        if (vm <= y) {
            const double vn = column(m + 1);
            if (y < vn)
                return m;
            lo = m + 1;
            vlo = vn;
        } else {
            const double vp = column(m - 1); // m > lo, since column(lo) <= y
            if (vp <= y)
                return m - 1;
            hi = m - 1;
            vhi = vp;
        }
    }
    while (hi - lo > 1) {
        const int m = (lo + hi) / 2;
        if (column(m) <= y)
            lo = m;
        else
            hi = m;
    }
    return lo;
}

} // namespace state_search
} // namespace RefrigerantProperties

#include "state_fixed_pressure.h"

namespace RefrigerantProperties {
namespace state_search {

template <class F> class Search {
  public:
    using R = Refrigerant<F>;
    explicit Search(R &r) : r_(r) {}

    void solve(int q1, double y1, int q2, double y2, GenRefPropertiesAll &record, int &status);

  private:
    // Outcome of the x search on one row.
    enum Kind { below = -1, found = 0, above = 1, flat = 2, unsolved = 3 };
    struct RowEval {
        double p;
        int kind;
        double x;
        double g;   // residual of the second input, where kind is found
        double d;   // how far the first input lies outside the row's range, where kind is below or above
        bool exact; // from the lookup in force; false: from the row's table values (a scan sample)
    };

    double value(int q, double p, double x) const {
        switch (q) {
        case qP:
            return p;
        case qX:
            return x;
        case qT:
            return r_.T_px(p, x);
        case qTs:
            return r_.Ts_px(p, x);
        case qH:
            return r_.h_px(p, x);
        case qS:
            return r_.s_px(p, x);
        case qV:
            return r_.v_px(p, x);
        default:
            return r_.dTsh_px(p, x);
        }
    }

    // The record status of (p, x) in the current mode is 0 or 501 (row: the row of p).
    static bool validOnRow(double p, int row, double x) {
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        const int st = Use_bilinear ? genErrorFlag<F>(p, x, row, col) : R::computeGenErrorFlagBicubic(p, x, row, col);
        return st == 0 || st == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    }
    static bool valid(double p, double x) { return validOnRow(p, locateGenRow<F>(p), x); }
    static double columnEdge(int c) { return (100.0 * F::XLGEN + c * (100.0 * F::XINCGEN)) / 100.0; }
    // The valid x range of the row at p: [lo, hi]; false where p is outside the tables.
    static bool validRange(double p, double &lo, double &hi, int &c0);

    // x at p with value(q, p, x) = y inside [lo, hi].
    int solveX(int q, double p, double y, double tol, double lo, double hi, double &x, double &excess) const;
    // The same in bilinear mode from the table rows directly: the row located once, the cell found by
    // bisection over the columns' values at p, x from the cell's line, one correction through the lookup.
    // From column c0 (its west edge x0 >= lo) to the east end of the row.
    int solveXBilinear(int q, double p, double y, double tol, int c0, double x0, double &x, double &excess) const;
    // The same in the other modes along the whole row: the cell where the row's line crosses y (from the
    // table values at p) is where the lookup's curve crosses it, or next to it; the lookup closes it.
    // notFlat: the caller has ruled out a flat dome, so T and dTsh may take this road too.
    int solveXGuided(int q, double p, double y, double tol, double &x, double &excess, bool notFlat = false) const;
    RowEval at(double p) const;
    // The same in bilinear mode at the pressure of table row r from the row's values alone: the lookup's
    // own values to rounding. A scan sample.
    RowEval atRow(int r) const;
    // p from the saturation temperature Ts; false when Ts lies outside the tables' saturation line.
    bool pressureOfTs(double Ts, double &p, double xAt) const;

    void fixedPressure(double p, int q, double y, GenRefPropertiesAll &record, int &status);
    // The direct road of fixedPressure for x, T, h, s and v in the bilinear and bicubic modes: the cell
    // located on the row's columns at p, x from the cell's line, closed by secant steps through the lookup;
    // the record's own status tells the valid region. False (nothing written) wherever it is not sure:
    // the dome of T, the row's ends, an answer outside the valid region; the general road then decides.
    bool fixedPressureDirect(double p, int q, double y, GenRefPropertiesAll &record, int &status) const;
    void alongRows(GenRefPropertiesAll &record, int &status);
    void finish(double p, double x, int solverStatus, GenRefPropertiesAll &record, int &status);

    R &r_;
    // Rows solved so far: the close look stops at kBudget of them, so that no state costs more than a few
    // thousand lookups.
    mutable int evaluations_ = 0;
    // The inner (solved for x on a row) and outer (residual) inputs of alongRows.
    int qa_ = qX, qb_ = qX;
    double ya_ = 0.0, yb_ = 0.0, tola_ = 0.0, tolb_ = 0.0;
    int q1_ = qX, q2_ = qX;
    double y1_ = 0.0, y2_ = 0.0;
    // The rows alongRows searches: from the pair's map.
    int rowFirst_ = 0, rowLast_ = F::NPGEN - 1;
};

template <class F> bool Search<F>::validRange(double p, double &lo, double &hi, int &c0) {
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return false;
    // The valid cells of a row are the eastern ones. The first begins next to the row's lower bound
    // (one or two cells later in bicubic mode, whose stencil is wider): step from there.
    const int row = locateGenRow<F>(p);
    auto cellValid = [&](int c) { return validOnRow(p, row, 0.5 * (columnEdge(c) + columnEdge(c + 1))); };
    const double xlow = F::ERR[row * F::NERRCOL + 1];
    int c = static_cast<int>(std::ceil((xlow - F::XLGEN) * F::XINCGEN_RE - 1e-6));
    c = c < 0 ? 0 : (c > F::NXGEN - 2 ? F::NXGEN - 2 : c);
    while (c > 0 && cellValid(c - 1))
        --c;
    while (c < F::NXGEN - 2 && !cellValid(c))
        ++c;
    if (!cellValid(c))
        return false;
    c0 = c;
    lo = c == 0 ? F::XLGEN : columnEdge(c);
    // The decimal edge may locate in the cell west of it: step east until it is valid.
    double step = 1e-15;
    for (int i = 0; i < 60 && !validOnRow(p, row, lo); ++i) {
        lo += step;
        step *= 2.0;
    }
    hi = F::XUGEN;
    step = 1e-15;
    for (int i = 0; i < 60 && !validOnRow(p, row, hi); ++i) {
        hi -= step;
        step *= 2.0;
    }
    return validOnRow(p, row, lo) && validOnRow(p, row, hi);
}

template <class F>
int Search<F>::solveX(int q, double p, double y, double tol, double lo, double hi, double &x, double &excess) const {
    // Range decisions at the search's aim; x itself to nearly full precision, since the second input's
    // residual inherits x's error (v inside the dome moves 0.03 m3/kg per unit x).
    const double ftol = kAim * tol, xtol = kInner * tol;
    if (q == qX) {
        excess = y < lo ? lo - y : y - hi;
        if (y < lo)
            return below;
        if (y > hi)
            return above;
        x = y;
        return found;
    }
    const double flo = value(q, p, lo) - y, fhi = value(q, p, hi) - y;
    excess = flo > ftol ? flo : -fhi;
    if (!(flo <= ftol))
        return flo > ftol ? below : unsolved;
    if (!(fhi >= -ftol))
        return fhi < -ftol ? above : unsolved;
    if ((q == qT || q == qDTsh) && lo < 0.0 && hi > 1.0) {
        // flat inside the dome: every x from 0 to 1 fits (to the answer's tolerance, not the search's)
        if (std::fabs(value(q, p, 0.0) - y) <= tol && std::fabs(value(q, p, 1.0) - y) <= tol) {
            x = 0.0;
            return flat;
        }
    }
    if (flo >= -xtol) {
        x = lo;
        return found;
    }
    if (fhi <= xtol) {
        x = hi;
        return found;
    }
    // Bracket on the column edges, then close it inside one cell.
    double a = lo, fa = flo, b = hi, fb = fhi;
    int ca = static_cast<int>(std::floor((lo - F::XLGEN) * F::XINCGEN_RE)) + 1;
    int cb = static_cast<int>(std::ceil((hi - F::XLGEN) * F::XINCGEN_RE)) - 1;
    if (ca < 0)
        ca = 0;
    if (cb > F::NXGEN - 1)
        cb = F::NXGEN - 1;
    while (cb >= ca) {
        const int m = (ca + cb) / 2;
        const double xm = columnEdge(m);
        if (xm <= a || xm >= b)
            break;
        const double fm = value(q, p, xm) - y;
        if (std::fabs(fm) <= xtol) {
            x = xm;
            return found;
        }
        if (fm < 0.0) {
            a = xm;
            fa = fm;
            ca = m + 1;
        } else {
            b = xm;
            fb = fm;
            cb = m - 1;
        }
    }
    double fx = 0.0;
    x = brent([&](double xi) { return value(q, p, xi) - y; }, a, fa, b, fb, xtol, fx);
    return std::fabs(fx) <= ftol ? found : unsolved;
}

template <class F>
int Search<F>::solveXBilinear(int q, double p, double y, double tol, int c0, double x0, double &x,
                              double &excess) const {
    const double ftol = kAim * tol, xtol = kInner * tol;
    const RowLine<F> column(q, p);
    int lo = c0, hi = F::NXGEN - 1;
    // the range from the columns (to rounding the lookup's values at the row's ends)
    const double vlo = x0 == F::XLGEN ? column(lo) : value(q, p, x0), vhi = column(hi);
    excess = vlo - y > ftol ? vlo - y : y - vhi;
    if (!(vlo - y <= ftol))
        return vlo - y > ftol ? below : unsolved;
    if (!(y - vhi <= ftol))
        return y - vhi > ftol ? above : unsolved;
    constexpr int c0Line = static_cast<int>(-F::XLGEN * F::XINCGEN_RE + 0.5);
    if ((q == qT || q == qDTsh) && c0 < c0Line && std::fabs(value(q, p, 0.0) - y) <= tol &&
        std::fabs(value(q, p, 1.0) - y) <= tol) {
        x = 0.0;
        return flat;
    }
    if (vlo - y >= -xtol) {
        x = x0;
        return found;
    }
    if (y - vhi >= -xtol) {
        x = F::XUGEN;
        return found;
    }
    lo = crossingColumn(column, y, lo, std::fmin(vlo, column(lo)), hi, vhi, kLiquidLine<F>, kVapourLine<F>);
    const double va = column(lo), vb = column(lo + 1);
    double fx = vb != va ? (y - va) / (vb - va) : 0.0;
    fx = limit(fx, 0.0, 1.0);
    x = std::fmax(x0, (100.0 * F::XLGEN + (lo + fx) * (100.0 * F::XINCGEN)) / 100.0);
    if (x > F::XUGEN)
        x = F::XUGEN;
    // The line through the cell's columns at p is the lookup's to rounding: correct by its slope.
    const double slope = (vb - va) * F::XINCGEN_RE;
    double f = value(q, p, x) - y;
    for (int it = 0; it < 3 && std::fabs(f) > xtol && slope > 0.0; ++it) {
        x = std::fmin(F::XUGEN, std::fmax(x0, x - f / slope));
        f = value(q, p, x) - y;
    }
    if (std::fabs(f) <= ftol)
        return found;
    return solveX(q, p, y, tol, x0, F::XUGEN, x, excess);
}

template <class F>
int Search<F>::solveXGuided(int q, double p, double y, double tol, double &x, double &excess, bool notFlat) const {
    const double ftol = kAim * tol, xtol = kInner * tol;
    const RowLine<F> column(q, p);
    // Far outside the row's range by its line: outside by the lookup too (the curves stay within a few
    // per cent of the line at the row's ends).
    const double margin = 1e-2 * std::fabs(y) + 1e3 * tol;
    const double l0 = column(0), l1 = column(F::NXGEN - 1);
    if (y < l0 - margin || y > l1 + margin) {
        excess = y < l0 ? l0 - y : y - l1;
        return y < l0 ? below : above;
    }
    int lo = 0, hi = F::NXGEN - 1;
    lo = crossingColumn(column, y, lo, l0, hi, l1, kLiquidLine<F>, kVapourLine<F>);
    auto edge = [](int c) { return c == 0 ? F::XLGEN : (c == F::NXGEN - 1 ? F::XUGEN : columnEdge(c)); };
    auto f = [&](double xi) { return value(q, p, xi) - y; };
    // (T and dTsh are flat in the dome: the generic search tells a flat row from a crossing)
    if (notFlat || (q != qT && q != qDTsh)) {
        int c = lo;
        double fa = f(edge(c)), fb = f(edge(c + 1));
        for (int step = 0; step < 3 && !(fa <= 0.0 && fb >= 0.0); ++step) {
            if (fa > 0.0 && c > 0) {
                --c;
                fb = fa;
                fa = f(edge(c));
            } else if (fb < 0.0 && c + 1 < F::NXGEN - 1) {
                ++c;
                fa = fb;
                fb = f(edge(c + 1));
            } else {
                break;
            }
        }
        if (fa <= 0.0 && fb >= 0.0) {
            if (fa >= -xtol) {
                x = edge(c);
            } else if (fb <= xtol) {
                x = edge(c + 1);
            } else {
                double fx = 0.0;
                x = brent(f, edge(c), fa, edge(c + 1), fb, xtol, fx);
                if (!(std::fabs(fx) <= ftol))
                    return solveX(q, p, y, tol, F::XLGEN, F::XUGEN, x, excess);
            }
            excess = 0.0;
            return found;
        }
    }
    return solveX(q, p, y, tol, F::XLGEN, F::XUGEN, x, excess);
}

template <class F> typename Search<F>::RowEval Search<F>::at(double p) const {
    ++evaluations_;
    RowEval e{p, unsolved, 0.0, 0.0, 0.0, true};
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return e;
    // The whole row, extrapolated cells below the liquid bound included: the bound is a staircase along
    // an isotherm, and lines of constant h, s, v or T run along it in and out of the valid cells. On the
    // whole row g is continuous in p; roots outside the valid region are dropped afterwards.
    constexpr bool regularColumns = F::NX_SUB_EXTEND == 0 && F::XUGEN_EXTEND == F::XUGEN;
    if (regularColumns && Use_bilinear && qa_ != qX)
        e.kind = solveXBilinear(qa_, p, ya_, tola_, 0, F::XLGEN, e.x, e.d);
    else if (regularColumns && qa_ != qX)
        e.kind = solveXGuided(qa_, p, ya_, tola_, e.x, e.d);
    else
        e.kind = solveX(qa_, p, ya_, tola_, F::XLGEN, F::XUGEN, e.x, e.d);
    if (e.kind == found)
        e.g = value(qb_, p, e.x) - yb_;
    return e;
}

template <class F> typename Search<F>::RowEval Search<F>::atRow(int r) const {
    const float *row = &F::GEN[r * F::NXGEN * F::NGENCOL];
    RowEval e{static_cast<double>(row[0]), unsolved, 0.0, 0.0, 0.0, false};
    auto at = [&](int q, int c) {
        const float *rec = row + c * F::NGENCOL;
        if (q == qX)
            return static_cast<double>(rec[1]);
        const double v = rec[tableColumnOf(q)];
        return q == qDTsh ? v - static_cast<double>(rec[3]) : v;
    };
    const double ftol = kAim * tola_;
    const double v0 = at(qa_, 0), v1 = at(qa_, F::NXGEN - 1);
    if (ya_ < v0 - ftol || ya_ > v1 + ftol) {
        e.kind = ya_ < v0 ? below : above;
        e.d = ya_ < v0 ? v0 - ya_ : ya_ - v1;
        return e;
    }
    int lo = 0;
    if (qa_ == qX) {
        // the x columns are the grid: the crossing's own column, read off, then confirmed on the floats
        lo = static_cast<int>(std::floor((ya_ - F::XLGEN) * F::XINCGEN_RE));
        lo = lo < 0 ? 0 : (lo > F::NXGEN - 2 ? F::NXGEN - 2 : lo);
        while (lo > 0 && at(qX, lo) > ya_)
            --lo;
        while (lo < F::NXGEN - 2 && at(qX, lo + 1) <= ya_)
            ++lo;
    } else {
        lo = crossingColumn([&](int c) { return at(qa_, c); }, ya_, 0, v0, F::NXGEN - 1, v1, kLiquidLine<F>,
                            kVapourLine<F>);
    }
    const double va = at(qa_, lo), vb = at(qa_, lo + 1);
    const double fx = limit(vb != va ? (ya_ - va) / (vb - va) : 0.0, 0.0, 1.0);
    e.kind = found;
    e.x = (100.0 * F::XLGEN + (lo + fx) * (100.0 * F::XINCGEN)) / 100.0;
    e.g = at(qb_, lo) * (1.0 - fx) + at(qb_, lo + 1) * fx - yb_;
    return e;
}

template <class F> bool Search<F>::pressureOfTs(double Ts, double &p, double xAt) const {
    // The ends at the answer's aim, the pressure to nearly full precision: T and dTsh inherit its error.
    const double tol = kAim * toleranceOf(qTs, Ts), ptol = kInner * toleranceOf(qTs, Ts);
    auto f = [&](double pi) { return value(qTs, pi, xAt) - Ts; };
    double fbest = 0.0;
    // Brent inside the rows around Ts (one either side more where the lookup's curve leaves the rows'), else
    // over the whole range.
    int r = 0;
    if (fixed_pressure::rowOfTs<F>(Ts, r))
        for (int widen = 0; widen < 2; ++widen) {
            auto rowPressure = [](int row) { return static_cast<double>(F::GEN[row * F::NXGEN * F::NGENCOL]); };
            const int r0 = r - widen < 0 ? 0 : r - widen;
            const int r1 = r + 1 + widen > F::NPGEN - 1 ? F::NPGEN - 1 : r + 1 + widen;
            const double p0 = rowPressure(r0), p1 = rowPressure(r1), f0 = f(p0), f1 = f(p1);
            if (f0 <= 0.0 && f1 >= 0.0) {
                p = brent(f, p0, f0, p1, f1, ptol, fbest);
                return std::fabs(fbest) <= tol;
            }
        }
    const double flo = f(F::PLGEN), fhi = f(F::PUGEN);
    if (!(flo <= tol && fhi >= -tol))
        return false;
    if (flo >= -ptol) {
        p = F::PLGEN;
        return true;
    }
    if (fhi <= ptol) {
        p = F::PUGEN;
        return true;
    }
    p = brent(f, F::PLGEN, flo, F::PUGEN, fhi, ptol, fbest);
    return std::fabs(fbest) <= tol;
}

namespace {
inline int regionOf(double x) { return x < 0.0 ? 0 : (x <= 1.0 ? 1 : 2); }
} // namespace

template <class F>
void Search<F>::finish(double p, double x, int solverStatus, GenRefPropertiesAll &record, int &status) {
    GenRefProperties values;
    int lookupStatus = 0;
    r_.computeGenValues_px(p, x, &values, lookupStatus);
    record = {p,         x,         values.T,      values.Ts,   values.v,    values.h, values.s,
              values.Cp, values.mu, values.lambda, values.CpCv, values.n_is, values.c, values.dTglide};
    status = iteration::GetErrorCode(solverStatus, lookupStatus);
    // An answer must give back both inputs; a state outside the valid region is never one.
    const bool back = std::fabs(value(q1_, p, x) - y1_) <= toleranceOf(q1_, y1_) &&
                      std::fabs(value(q2_, p, x) - y2_) <= toleranceOf(q2_, y2_);
    if (!back &&
        (status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition || (status >= 401 && status <= 405)))
        status = ErrorFlagNum::NonConvergence::maximumIterations;
}

namespace {
inline void fillUnsolved(GenRefPropertiesAll &record) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    record = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
}
} // namespace

template <class F>
bool Search<F>::fixedPressureDirect(double p, int q, double y, GenRefPropertiesAll &record, int &status) const {
    // p given, or fixed by a given (or T - dTsh implied) Ts, which x does not move in these modes
    const bool pressureGiven = q1_ == qP || q1_ == qTs || q2_ == qTs || (q1_ == qT && q2_ == qDTsh);
    // dTsh is T less the row's Ts: the road of T, the superheat checked at the answer
    const bool superheat = q == qDTsh;
    const int qRoad = superheat ? qT : q;
    if (!fixed_pressure::applies<F>(pressureGiven ? qP : q1_, p, qRoad))
        return false;
    const double yRoad = superheat ? y + value(qTs, p, 0.5) : y;
    double x = 0.0, columns[14];
    int lookupStatus = 0;
    if (!fixed_pressure::locate<F>(p, qRoad, yRoad, fixed_pressure::kWholeRecord, x, columns, lookupStatus))
        return false;
    if (superheat && !(std::fabs(value(qDTsh, p, x) - y) <= kAim * toleranceOf(qDTsh, y)))
        return false;
    record = {p,          x,          columns[2],  columns[3],  columns[4],  columns[5],  columns[6],
              columns[8], columns[9], columns[10], columns[11], columns[12], columns[13], columns[7]};
    status = lookupStatus;
    return true;
}

template <class F> void Search<F>::fixedPressure(double p, int q, double y, GenRefPropertiesAll &record, int &status) {
    using namespace ErrorFlagNum;
    if (fixedPressureDirect(p, q, y, record, status))
        return;
    double lo = 0.0, hi = 0.0, x = 0.0;
    int c0 = 0;
    if (!validRange(p, lo, hi, c0)) {
        fillUnsolved(record);
        status = outRange::outUpper::pout;
        return;
    }
    double excess = 0.0;
    constexpr bool regularColumns = F::NX_SUB_EXTEND == 0 && F::XUGEN_EXTEND == F::XUGEN;
    int kind = 0;
    if (regularColumns && Use_bilinear && q != qX && hi == F::XUGEN) {
        kind = solveXBilinear(q, p, y, toleranceOf(q, y), c0, lo, x, excess);
    } else if (regularColumns && q != qX) {
        const double tol = toleranceOf(q, y);
        const bool dome = (q == qT || q == qDTsh) && lo < 0.0 && hi > 1.0;
        if (dome && std::fabs(value(q, p, 0.0) - y) <= tol && std::fabs(value(q, p, 1.0) - y) <= tol) {
            kind = flat; // every x from 0 to 1 fits
            x = 0.0;
        } else {
            // along the whole row; a crossing west of the valid range has none inside it (monotone rows)
            kind = solveXGuided(q, p, y, tol, x, excess, q == qT || q == qDTsh);
            if (kind == found && (x < lo || x > hi))
                kind = x < lo ? below : above;
        }
    } else {
        kind = solveX(q, p, y, toleranceOf(q, y), lo, hi, x, excess);
    }
    if (kind == below || kind == above || kind == unsolved) {
        fillUnsolved(record);
        status = kind == unsolved ? NonConvergence::maximumIterations : outRange::outUpper::xout;
        return;
    }
    finish(p, x, kind == flat ? NonConvergence::multipleSolution_2ph : 0, record, status);
}

template <class F> void Search<F>::alongRows(GenRefPropertiesAll &record, int &status) {
    using namespace ErrorFlagNum;
    constexpr int kStep = 16;
    constexpr int kMaxRoots = 8;
    constexpr int kStack = 256;
    struct Interval {
        RowEval a, b;
        bool bisectOnly; // split next to the edge of the first input's range once already
    };
    RowEval roots[kMaxRoots];
    int nroots = 0;
    // The kinks and the range's edges are located on the row's end values only with the superheat as the
    // residual: the other pairs fix liquid states weakly, and their answer along such a stretch is the one
    // the bisection's samples land on.
    const bool locateOnEnds = qb_ == qDTsh;
    auto addRoot = [&](const RowEval &e) {
        if (!valid(e.p, e.x))
            return;
        for (int i = 0; i < nroots; ++i)
            if (std::fabs(roots[i].p - e.p) <= 1e-9 * e.p)
                return;
        if (nroots < kMaxRoots)
            roots[nroots++] = e;
    };
    Interval stack[kStack];
    int top = 0;
    auto rowPressure = [](int row) { return static_cast<double>(F::GEN[row * F::NXGEN * F::NGENCOL]); };
    constexpr int kScan = (F::NPGEN - 1 + kStep - 1) / kStep + 1;
    constexpr bool regularColumns = F::NX_SUB_EXTEND == 0 && F::XUGEN_EXTEND == F::XUGEN;
    // The scan samples are the rows' table values (atRow): in bilinear mode the lookup's own values to
    // rounding; in bicubic mode the patches leave the cells' lines by up to 0.01 K in T, 0.05 J/(kg K) in s
    // and a few per cent of v next to the lines (at every row of 3600 random states of each pair). How far
    // from zero a sample's g (and how far outside the row's range its first input) must lie for its sign
    // (and its side) to be trusted without the lookup: twenty times that in bicubic mode. The accurate mode,
    // whose dome blends along p, scans with the lookup. (With x given the sample reads its column.)
    const bool tableScan = regularColumns && (Use_bilinear || !Use_accurate);
    auto smoothMargin = [](int q, double y) {
        return q == qV ? 0.2 * std::fabs(y) : q == qS ? 1.0 : q == qH ? 100.0 : q == qX ? 0.0 : 0.2;
    };
    const double margin = 1e3 * tolb_ + (Use_bilinear ? 0.0 : smoothMargin(qb_, yb_));
    const double marginA = 1e3 * tola_ + (Use_bilinear ? 0.0 : smoothMargin(qa_, ya_));
    // A sample near zero, near the first input's range or at the row's ends again through the lookup.
    auto trusted = [&](const RowEval &e) {
        if (e.exact || Use_bilinear)
            return true;
        if (e.kind == found)
            return std::fabs(e.g) > margin && e.x > F::XLGEN + 2 * F::XINCGEN && e.x < F::XUGEN - 2 * F::XINCGEN;
        return (e.kind == below || e.kind == above) && e.d > marginA;
    };
    auto sampleRow = [&](int row) {
        if (!tableScan)
            return at(rowPressure(row));
        RowEval e = atRow(row);
        if (trusted(e))
            return e;
        // Well inside the dome the superheat's columns are both Ts, and so is every patch of them: the
        // sample's g (-yb from two zero columns) is the lookup's to the bit, only its x is the line's.
        if (qb_ == qDTsh && e.kind == found && e.x >= 0.1 && e.x <= 0.9 && e.g == -yb_) {
            e.exact = true;
            return e;
        }
        return at(e.p);
    };
    constexpr int kKinks = 8, kRefined = 40;
    const int span = rowLast_ - rowFirst_;
    // A box of at most kNarrow rows (the map's) whose ends see g of opposite signs is taken to hold one
    // crossing: Newton in (p, x) on the cells closes it, from where the ends' line crosses zero. Anything
    // else (same signs, an end outside the first input's range, no convergence) takes the search below.
    constexpr int kNarrow = 2 * kStep;
    if (span <= kNarrow && (Use_bilinear || !Use_accurate)) {
        auto sample = [&](int row) {
            RowEval e = sampleRow(row);
            if (!e.exact && e.kind == found && std::fabs(e.g) <= margin)
                e = at(e.p);
            return e;
        };
        const RowEval a = sample(rowFirst_), b = sample(rowLast_);
        if (a.kind == found && b.kind == found && (a.g < 0.0) != (b.g < 0.0)) {
            const double t = a.g / (a.g - b.g);
            double p = a.p + t * (b.p - a.p), x = a.x + t * (b.x - a.x);
            if (newtonInCells<F>(r_, qa_, ya_, qb_, yb_, rowFirst_, rowLast_ - 1, F::XLGEN, F::XUGEN, p, x)) {
                finish(p, x, 0, record, status);
                return;
            }
        }
    }
    RowEval scan[kScan + kKinks + kRefined];
    int n = 0;
    // The rows the pair's map leaves (all of them without one): its ends and the rows of the whole table's
    // kStep grid between them, a short stretch at three samples at least.
    const int step = span >= 2 * kStep ? kStep : (span + 1) / 2;
    for (int row = rowFirst_;;) {
        scan[n++] = sampleRow(row);
        if (row == rowLast_)
            break;
        row = span >= 2 * kStep ? (row / kStep + 1) * kStep : row + step;
        if (row > rowLast_)
            row = rowLast_;
    }
    // g has a kink where the row's solution crosses a saturation line: a pair of roots straddling the line
    // (a subcooled state and its two-phase twin) is seen only with the crossing as a sample.
    if (qa_ != qX) {
        const int scanned = n;
        for (int i = 0; i + 1 < scanned && n < kScan + kKinks; ++i) {
            const RowEval &a = scan[i], &b = scan[i + 1];
            if (a.kind != found || b.kind != found)
                continue;
            for (double line : {0.0, 1.0}) {
                if ((a.x < line) == (b.x < line) || n >= kScan + kKinks)
                    continue;
                RowEval last = a;
                double fbest = 0.0;
                // The row's x crosses the line where the first input's value on the line is the input: a
                // smooth function of p, one lookup a step, where x itself bends there and Brent creeps.
                auto onLine = [&](double pi) { return value(qa_, pi, line) - ya_; };
                const double fa = onLine(a.p), fb = onLine(b.p);
                double p = 0.0;
                if (locateOnEnds && std::isfinite(fa) && std::isfinite(fb) && (fa < 0.0) != (fb < 0.0) && fa != 0.0 &&
                    fb != 0.0) {
                    p = brent(onLine, a.p, fa, b.p, fb, kInner * tola_, fbest);
                } else {
                    p = brent(
                        [&](double pi) {
                            last = at(pi);
                            return last.kind == found ? last.x - line : 0.0;
                        },
                        a.p, a.x - line, b.p, b.x - line, 1e-12, fbest);
                }
                if (last.p != p)
                    last = at(p);
                if (last.kind == found && last.p > a.p && last.p < b.p)
                    scan[n++] = last;
            }
        }
        for (int i = scanned; i < n; ++i) // into pressure order
            for (int j = i; j > 0 && scan[j].p < scan[j - 1].p; --j)
                std::swap(scan[j], scan[j - 1]);
    }
    // Where the search below would close one bracket and nothing else (every sample found, one change of
    // sign, no same-sign pair near enough to zero to need the lookup, no sample a minimum of |g| between two
    // of its sign, where a pair of roots could hide), Newton in (p, x) on the bracket's cells closes it.
    if (Use_bilinear || !Use_accurate) {
        int change = -1;
        bool plain = true;
        for (int i = 0; i < n && plain; ++i)
            plain = scan[i].kind == found;
        for (int i = 0; plain && i + 1 < n; ++i) {
            const RowEval &a = scan[i], &b = scan[i + 1];
            if ((a.g < 0.0) != (b.g < 0.0)) {
                plain = change < 0;
                change = i;
            } else if ((!a.exact || !b.exact) && std::fmin(std::fabs(a.g), std::fabs(b.g)) <= margin) {
                plain = false;
            }
        }
        for (int i = 1; plain && i + 1 < n; ++i) {
            const RowEval &l = scan[i - 1], &e = scan[i], &r = scan[i + 1];
            plain = !((l.g < 0.0) == (e.g < 0.0) && (e.g < 0.0) == (r.g < 0.0) && std::fabs(e.g) < std::fabs(l.g) &&
                      std::fabs(e.g) <= std::fabs(r.g));
        }
        if (plain && change >= 0) {
            RowEval a = scan[change], b = scan[change + 1];
            if (!a.exact && std::fabs(a.g) <= margin)
                a = at(a.p);
            if (!b.exact && std::fabs(b.g) <= margin)
                b = at(b.p);
            if (a.kind == found && b.kind == found && (a.g < 0.0) != (b.g < 0.0)) {
                const int rowLo = locateGenRow<F>(a.p), rowHi = b.p < F::PUGEN ? locateGenRow<F>(b.p) : F::NPGEN - 2;
                const double t = a.g / (a.g - b.g);
                double p = a.p + t * (b.p - a.p), x = a.x + t * (b.x - a.x);
                if (newtonInCells<F>(r_, qa_, ya_, qb_, yb_, rowLo, rowHi > rowLo ? rowHi : rowLo, F::XLGEN, F::XUGEN,
                                     p, x)) {
                    finish(p, x, 0, record, status);
                    return;
                }
            }
        }
    }
    for (int i = 0; i + 1 < n && top < kStack; ++i)
        stack[top++] = Interval{scan[i], scan[i + 1], false};
    // Stack order does not matter: every interval is refined on its own.
    auto drain = [&]() {
        while (top > 0) {
            Interval iv = stack[--top];
            if (!iv.a.exact || !iv.b.exact) {
                // samples whose g keeps its sign beyond the margin bracket nothing; the others are redone exactly
                if (iv.a.kind == found && iv.b.kind == found && (iv.a.g < 0.0) == (iv.b.g < 0.0) &&
                    std::fmin(std::fabs(iv.a.g), std::fabs(iv.b.g)) > margin)
                    continue;
                if ((iv.a.kind == below || iv.a.kind == above) && iv.a.kind == iv.b.kind)
                    continue;
                if (!iv.a.exact)
                    iv.a = at(iv.a.p);
                if (!iv.b.exact)
                    iv.b = at(iv.b.p);
            }
            const RowEval &a = iv.a, &b = iv.b;
            if (a.kind == found && std::fabs(a.g) <= kAim * tolb_)
                addRoot(a);
            if (b.kind == found && std::fabs(b.g) <= kAim * tolb_)
                addRoot(b);
            const bool tiny = b.p - a.p <= 1e-13 * b.p;
            if (a.kind == found && b.kind == found) {
                if ((a.g < 0.0) == (b.g < 0.0) || tiny)
                    continue;
                // Brent on p; a row inside where the first input leaves the valid range splits the bracket.
                bool broken = false;
                RowEval last = a;
                double fbest = 0.0;
                const double p = brent(
                    [&](double pi) {
                        if (broken)
                            return 0.0;
                        last = at(pi);
                        if (last.kind != found) {
                            broken = true;
                            return 0.0;
                        }
                        return last.g;
                    },
                    a.p, a.g, b.p, b.g, kAim * tolb_, fbest);
                if (broken) {
                    if (top + 2 <= kStack && last.p > a.p && last.p < b.p) {
                        stack[top++] = Interval{a, last, false};
                        stack[top++] = Interval{last, b, false};
                    }
                    continue;
                }
                if (last.p != p)
                    last = at(p);
                if (last.kind == found && std::fabs(last.g) <= kAim * tolb_)
                    addRoot(last);
                continue;
            }
            // One end outside the first input's range, or both on different sides: bisect.
            if (tiny || (a.kind == b.kind && a.kind != found))
                continue;
            // One end found and the other beyond one end of the row: the first input leaves the row where
            // its value at that end is the input (to the aim), a smooth function of p that Brent closes in a
            // few lookups where bisection takes some forty rows. Split once there, on either side of it.
            const bool leaves = (a.kind == found && (b.kind == below || b.kind == above)) ||
                                (b.kind == found && (a.kind == below || a.kind == above));
            if (locateOnEnds && leaves && !iv.bisectOnly && top + 3 <= kStack) {
                const int side = a.kind == found ? b.kind : a.kind;
                const double xEnd = side == below ? F::XLGEN : F::XUGEN, sign = side == below ? 1.0 : -1.0;
                auto beyond = [&](double pi) { return sign * (value(qa_, pi, xEnd) - ya_) - kAim * tola_; };
                const double fa = beyond(a.p), fb = beyond(b.p);
                if (std::isfinite(fa) && std::isfinite(fb) && (fa > 0.0) != (fb > 0.0) && fa != 0.0 && fb != 0.0) {
                    double fbest = 0.0;
                    const double edge = brent(beyond, a.p, fa, b.p, fb, 0.0, fbest), half = 0.25e-13 * edge;
                    if (edge - half > a.p && edge + half < b.p) {
                        const RowEval m1 = at(edge - half), m2 = at(edge + half);
                        stack[top++] = Interval{a, m1, true};
                        stack[top++] = Interval{m1, m2, true};
                        stack[top++] = Interval{m2, b, true};
                        continue;
                    }
                }
            }
            const RowEval m = at(0.5 * (a.p + b.p));
            if (top + 2 <= kStack) {
                stack[top++] = Interval{a, m, iv.bisectOnly};
                stack[top++] = Interval{m, b, iv.bisectOnly};
            }
        }
    };
    drain();
    // A pair of roots inside one scan step shows as a sampled minimum of |g| without a change of sign, and
    // a short stretch of rows where the first input is inside the row's range (next to the liquid bound,
    // which runs along an isotherm, as the lines of constant h, s, v and T nearly do) as a sampled minimum
    // of how far it lies outside. Search the minimum (golden section) and split there when it is crossed.
    auto extremum = [&](const RowEval &a, const RowEval &mid, const RowEval &b) {
        const bool residual = mid.kind == found;
        const double sign = mid.g < 0.0 ? -1.0 : 1.0;
        // height <= 0 marks a crossing
        auto height = [&](const RowEval &e) {
            if (residual)
                return e.kind == found ? sign * e.g - kAim * tolb_ : std::numeric_limits<double>::infinity();
            return e.kind == mid.kind ? e.d : (e.kind == unsolved ? std::numeric_limits<double>::infinity() : -1.0);
        };
        constexpr double kGolden = 0.6180339887498949;
        double lo = a.p, hi = b.p;
        RowEval c = at(hi - kGolden * (hi - lo)), d = at(lo + kGolden * (hi - lo));
        for (int it = 0; it < 50 && hi - lo > 1e-13 * hi; ++it) {
            const RowEval &low = height(c) < height(d) ? c : d;
            if (height(low) <= 0.0) {
                if (top + 2 <= kStack) {
                    stack[top++] = Interval{a, low, false};
                    stack[top++] = Interval{low, b, false};
                }
                return;
            }
            if (height(c) < height(d)) {
                hi = d.p;
                d = c;
                c = at(hi - kGolden * (hi - lo));
            } else {
                lo = c.p;
                c = d;
                d = at(lo + kGolden * (hi - lo));
            }
        }
    };
    auto level = [](const RowEval &e) { return e.kind == found ? std::fabs(e.g) : e.d; };
    auto sameSide = [](const RowEval &a, const RowEval &b) {
        if (a.kind != b.kind || a.kind == unsolved || a.kind == flat)
            return false;
        return a.kind != found || (a.g < 0.0) == (b.g < 0.0);
    };
    // First only where three samples predict a dip across zero (a parabola through them), the smooth
    // extremum of a pair of roots close together.
    auto predictedDip = [&](int i) {
        const RowEval &l = scan[i - 1], &e = scan[i], &r = scan[i + 1];
        const double u0 = std::log(l.p), u1 = std::log(e.p), u2 = std::log(r.p);
        const double h0 = level(l), h1 = level(e), h2 = level(r);
        const double d1 = (h1 - h0) / (u1 - u0), d2 = (h2 - h1) / (u2 - u1), a = (d2 - d1) / (u2 - u0);
        if (!(a > 0.0))
            return false;
        const double slope = d1 + a * (u1 - u0);
        return h1 - slope * slope / (4.0 * a) < 0.5 * h1;
    };
    for (int i = 1; i + 1 < n; ++i) {
        const RowEval &e = scan[i];
        if (e.kind == unsolved || e.kind == flat || !sameSide(scan[i - 1], e) || !sameSide(e, scan[i + 1]) ||
            !(level(e) < level(scan[i - 1]) && level(e) <= level(scan[i + 1])) || !predictedDip(i))
            continue;
        extremum(scan[i - 1], e, scan[i + 1]);
    }
    drain();
    // Nothing found: the interpolant's wiggles (a cell wide; the weakly fixed liquid pairs and the states
    // next to the lines) may hide the roots. Where g comes within kBand tolerances of zero without changing
    // sign, look again at every row and the middle of every row, one scan step at a time.
    constexpr double kBand = 1e4;
    if (nroots == 0) {
        const int coarse = n;
        RowEval coarseScan[kScan + kKinks];
        for (int i = 0; i < coarse; ++i)
            coarseScan[i] = scan[i];
        // the steps nearest to zero first; the first root ends the look (the others lie within the band of
        // it: the same weakly fixed answer)
        int order[kScan + kKinks];
        int steps = 0;
        for (int i = 0; i + 1 < coarse; ++i) {
            const RowEval &a = coarseScan[i], &b = coarseScan[i + 1];
            if (a.kind == found && b.kind == found && (a.g < 0.0) == (b.g < 0.0) &&
                std::fmin(std::fabs(a.g), std::fabs(b.g)) <= kBand * tolb_)
                order[steps++] = i;
        }
        auto low = [&](int i) { return std::fmin(std::fabs(coarseScan[i].g), std::fabs(coarseScan[i + 1].g)); };
        for (int i = 1; i < steps; ++i)
            for (int j = i; j > 0 && low(order[j]) < low(order[j - 1]); --j)
                std::swap(order[j], order[j - 1]);
        constexpr int kBudget = 3000;
        for (int o = 0; o < steps && nroots == 0 && evaluations_ < kBudget; ++o) {
            const int i = order[o];
            const RowEval &a = coarseScan[i], &b = coarseScan[i + 1];
            n = 0;
            scan[n++] = a;
            const int r0 = locateGenRow<F>(a.p), r1 = locateGenRow<F>(b.p);
            for (int row = r0; row <= r1 && n + 3 < kScan + kKinks + kRefined; ++row) {
                const double pr = rowPressure(row), pm = std::sqrt(pr * rowPressure(row + 1));
                if (pr > a.p && pr < b.p)
                    scan[n++] = at(pr);
                if (pm > a.p && pm < b.p)
                    scan[n++] = at(pm);
            }
            scan[n++] = b;
            for (int j = 0; j + 1 < n && top < kStack; ++j)
                stack[top++] = Interval{scan[j], scan[j + 1], false};
            for (int j = 0; j < n; ++j) {
                const RowEval &e = scan[j];
                // a neighbour across a change of sign or kind is handled by the bracket between them
                const bool leftLower = j == 0 || !sameSide(scan[j - 1], e) || level(e) < level(scan[j - 1]);
                const bool rightLower = j == n - 1 || !sameSide(e, scan[j + 1]) || level(e) <= level(scan[j + 1]);
                if (e.kind == unsolved || e.kind == flat || !leftLower || !rightLower)
                    continue;
                // the minimum lies on one side of the sample: search each side that keeps its sign
                if (j > 0 && sameSide(scan[j - 1], e))
                    extremum(scan[j - 1], e, e);
                if (j < n - 1 && sameSide(e, scan[j + 1]))
                    extremum(e, e, scan[j + 1]);
            }
            drain();
        }
    }
    if (nroots == 0) {
        fillUnsolved(record);
        status = NonConvergence::noSolution;
        return;
    }
    // Roots between which the second input stays within kApart tolerances are one answer: the pair
    // fixes the state only weakly there (subcooled liquid), not twice.
    constexpr double kApart = 1000.0;
    for (int i = 1; i < nroots; ++i)
        for (int j = i; j > 0 && roots[j].p < roots[j - 1].p; --j)
            std::swap(roots[j], roots[j - 1]);
    int kept = 1;
    for (int i = 1; i < nroots; ++i) {
        const RowEval &lo = roots[kept - 1], &hi = roots[i];
        bool apart = false;
        for (int k = 1; k <= 7 && !apart; ++k) {
            const RowEval m = at(lo.p + (hi.p - lo.p) * (k / 8.0));
            apart = m.kind != found || std::fabs(m.g) > kApart * tolb_;
        }
        if (apart)
            roots[kept++] = hi;
    }
    nroots = kept;
    int best = 0, regions = 0;
    for (int i = 0; i < nroots; ++i) {
        regions |= 1 << regionOf(roots[i].x);
        if (roots[i].p < roots[best].p)
            best = i;
    }
    int solverStatus = 0;
    if (nroots > 1)
        solverStatus = regions == 1   ? NonConvergence::multipleSolution_Liquid
                       : regions == 2 ? NonConvergence::multipleSolution_2ph
                       : regions == 4 ? NonConvergence::multipleSolution_Vapor
                                      : NonConvergence::multipleSolution_MulPhase;
    finish(roots[best].p, roots[best].x, solverStatus, record, status);
}

template <class F>
void Search<F>::solve(int q1, double y1, int q2, double y2, GenRefPropertiesAll &record, int &status) {
    using namespace ErrorFlagNum;
    status = 0;
    if (q1 < 0 || q1 >= kQuantityCount || q2 < 0 || q2 >= kQuantityCount || q1 == q2 || !std::isfinite(y1) ||
        !std::isfinite(y2)) {
        fillUnsolved(record);
        status = NonConvergence::noSolution;
        return;
    }
    // In a fixed order, so that (a, b) and (b, a) are the same search.
    if (q2 < q1) {
        std::swap(q1, q2);
        std::swap(y1, y2);
    }
    q1_ = q1;
    q2_ = q2;
    y1_ = y1;
    y2_ = y2;
    auto pressureOnly = [](int q) { return q == qP || q == qTs; };
    if (pressureOnly(q1) && pressureOnly(q2)) {
        fillUnsolved(record); // p and Ts never fix a state
        status = NonConvergence::noSolution;
        return;
    }
    // A pressure-only input fixes the row; T with dTsh fixes it through Ts = T - dTsh.
    if (pressureOnly(q1) || pressureOnly(q2) || (q1 == qT && q2 == qDTsh)) {
        double p = 0.0;
        int q = q2;
        double y = y2;
        if (q1 == qP) {
            p = y1;
        } else {
            double Ts = 0.0;
            if (q2 == qTs) { // (x, Ts), (T, Ts)
                Ts = y2;
                q = q1;
                y = y1;
            } else if (q1 == qTs) {
                Ts = y1;
            } else { // (T, dTsh): the row of Ts = T - dTsh, x from the superheat (flat only when it is 0)
                Ts = y1 - y2;
            }
            // Ts depends on x only where the interpolation blends the dome apart from the single-phase
            // cells (the accurate mode): solve the row again at the state's x until its Ts comes back.
            double xAt = 0.5;
            for (int pass = 0; pass < 4; ++pass) {
                if (!pressureOfTs(Ts, p, xAt)) {
                    fillUnsolved(record);
                    status = outRange::outUpper::Tsout;
                    return;
                }
                fixedPressure(p, q, y, record, status);
                if (!std::isfinite(record.x) || std::fabs(value(qTs, p, record.x) - Ts) <= kAim * toleranceOf(qTs, Ts))
                    return;
                xAt = record.x;
            }
            return;
        }
        fixedPressure(p, q, y, record, status);
        return;
    }
    // Superheat zero: the whole dome (or the lines) fits.
    if ((q1 == qDTsh && std::fabs(y1) <= toleranceOf(qDTsh, y1)) ||
        (q2 == qDTsh && std::fabs(y2) <= toleranceOf(qDTsh, y2))) {
        fillUnsolved(record);
        status = NonConvergence::multipleSolution_2ph;
        return;
    }
    // The input solved for x on each row: x itself, else the most strictly monotone along the row.
    auto rank = [](int q) { return q == qX ? 0 : q == qH ? 1 : q == qS ? 2 : q == qV ? 3 : q == qT ? 4 : 5; };
    const bool firstInner = rank(q1) <= rank(q2);
    qa_ = firstInner ? q1 : q2;
    ya_ = firstInner ? y1 : y2;
    qb_ = firstInner ? q2 : q1;
    yb_ = firstInner ? y2 : y1;
    tola_ = toleranceOf(qa_, ya_);
    tolb_ = toleranceOf(qb_, yb_);
    // Only the rows that the pair's map names can hold a valid state (the accurate mode, whose dome blends
    // along p, searches them all). The bilinear map is exact: where it names none, none is.
    rowFirst_ = 0;
    rowLast_ = F::NPGEN - 1;
    if (Use_bilinear || !Use_accurate) {
        int lo = 0, hi = 0;
        const state_pair_index::Box box = state_pair_index::rowsOf<F>(Use_bilinear ? 0 : 1, q1, y1, q2, y2, lo, hi);
        if (box == state_pair_index::Box::none && Use_bilinear) {
            fillUnsolved(record);
            status = NonConvergence::noSolution;
            return;
        }
        if (box == state_pair_index::Box::rows) {
            rowFirst_ = lo;
            rowLast_ = hi + 1 < F::NPGEN - 1 ? hi + 1 : F::NPGEN - 1;
        }
    }
    alongRows(record, status);
}

} // namespace state_search
} // namespace RefrigerantProperties
