#pragma once
// A Newton step in (p, x) for the state entry's two-property pairs, on the interpolant of the cell that holds
// each iterate: the caller has located a box of cells that holds the answer and a start inside it; this closes
// the state in a few steps where a bracketed search along the rows takes dozens of lookups.
//
// Each step solves the two inputs' local model, linearised at the iterate, for (p, x):
//   - bilinear: the cell's corners, each quantity bilinear in the lookup's own fractions (p's linear in p within
//     the row pair, x's from the column), so the model's values are the lookup's bit for bit;
//   - bicubic: the cell's patch of each table column under its own rule (gen_patch, as the single-column
//     lookup builds it), rebuilt only when the cell or a saturation-line cut changes;
//   - accurate: the bicubic patch off the mode's own cells; on them (the dome, the cells next to the lines,
//     the first row) the mode's kernels give values and slopes directly.
// A step leaving the cell relocates from the extrapolated point, at most kMaxCells cells at once along each axis
// and inside the box; next to a saturation line the model across it is tried too (its root is the one a kinked
// function hides from this side); a step that does not lower the residual is halved. Where the two quantities
// move nearly together (compressed liquid: every pair but x fixes p only weakly, through the rounding of the
// float tables) Newton's step means nothing, and the pair is closed along p instead, as the entry's search
// does along the rows, inside the box. Where none lowers the residual (a fold at a cell edge, where a walk
// would alternate between two cells) the answer is false and the caller's bracketed search decides. The models'
// values are the single-property operations' bit for bit (a test compares them), so the residual closed is the
// answer's; the record's validity is checked at the end.
#include <algorithm>
#include <cmath>

#include "definitions.h"
#include "state_entry.h"
#include "state_tolerance.h"

namespace RefrigerantProperties {
namespace state_search {

namespace newton_detail {

using namespace state_entry;

// Quantity q at (p, x) by the library's single-property operation (x itself for x).
template <class F> inline double quantityAt(const Refrigerant<F> &r, int q, double p, double x) {
    switch (q) {
    case qX:
        return x;
    case qT:
        return r.T_px(p, x);
    case qH:
        return r.h_px(p, x);
    case qS:
        return r.s_px(p, x);
    case qV:
        return r.v_px(p, x);
    default:
        return r.dTsh_px(p, x);
    }
}

// The record status of (p, x) in the mode in force is 0 or 501.
template <class F> inline bool validState(double p, double x) {
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    const int st =
        Use_bilinear ? genErrorFlag<F>(p, x, row, col) : Refrigerant<F>::computeGenErrorFlagBicubic(p, x, row, col);
    return st == 0 || st == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
}

// A quantity's value and slopes along p and x at one state.
struct Local {
    double value, dp, dx;
};

// The table columns a quantity reads: dTsh is T less Ts.
inline int firstColumnOf(int q) { return q == qH ? 5 : q == qS ? 6 : q == qV ? 4 : 2; }

// The row of p, as locateGenRow finds it, without its logarithm while p stays well inside the last row found
// (the stored row pressures are floats: within 1e-6 of them the logarithm decides).
template <class F> class RowOf {
  public:
    int operator()(double p) {
        if (p > lo_ && p < hi_)
            return row_;
        row_ = locateGenRow<F>(p);
        lo_ = F::GEN[row_ * F::NXGEN * F::NGENCOL] * (1.0 + kMargin);
        hi_ = F::GEN[(row_ + 1) * F::NXGEN * F::NGENCOL] * (1.0 - kMargin);
        return row_;
    }

  private:
    static constexpr double kMargin = 1e-6;
    int row_ = 0;
    double lo_ = 0.0, hi_ = 0.0; // empty until the first row
};

// Bilinear: the lookup's cell of (p, x), its fractions, the corners of each column.
template <class F> class BilinearModel {
  public:
    BilinearModel(int qa, int qb) : q_{qa, qb} {}

    bool at(double p, double x, Local (&out)[2]) {
        const int row = rowOf_(p);
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN, col, xre);
        double axes[7];
        genCellAxes<F>(row, col, axes);
        const double height = axes[6] - axes[4];
        const double fp = (p - axes[4]) / height;
        const double fx = ((100.0 * x - axes[5]) * xre) * 0.01;
        for (int i = 0; i < 2; ++i) {
            const int q = q_[i];
            if (q == qX) {
                out[i] = {x, 0.0, 1.0};
                continue;
            }
            double v[4];
            genCornerValues<F>(firstColumnOf(q), row, col, v);
            out[i] = onCell(v, fx, fp, height, xre);
            if (q == qDTsh) { // as dTsh_px: T less Ts, each interpolated
                genCornerValues<F>(3, row, col, v);
                const Local ts = onCell(v, fx, fp, height, xre);
                out[i] = {out[i].value - ts.value, out[i].dp - ts.dp, out[i].dx - ts.dx};
            }
        }
        return true;
    }

  private:
    static Local onCell(const double (&v)[4], double fx, double fp, double height, double xre) {
        return {bilinearValue(v, fx, fp), ((1.0 - fx) * (v[2] - v[0]) + fx * (v[3] - v[1])) / height,
                ((1.0 - fp) * (v[1] - v[0]) + fp * (v[3] - v[2])) * xre};
    }
    int q_[2];
    RowOf<F> rowOf_;
};

// Bicubic and accurate: per table column the patch of the single-column lookup on the cell of (p, x), kept
// for the next step while the cell and the cut stay (two cells kept: a halved step returns to the last one).
template <class F> class PatchModel {
  public:
    PatchModel(int qa, int qb) : q_{qa, qb}, accurate_(Use_accurate) {
        for (int q : q_) {
            if (q == qX)
                continue;
            add(firstColumnOf(q));
            if (q == qDTsh)
                add(3);
        }
    }

    bool at(double p, double x, Local (&out)[2]) {
        const int row = rowOf_(p);
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        Local column[kColumns];
        if (accurate_ && accurate::Lines<F>::own(row, col)) {
            for (int j = 0; j < n_; ++j) {
                const int ks[1] = {k_[j]};
                double v[1], sx[1], sp[1];
                accurate::columnsOnCell<F, gen_patch::Eval::value>(ks, p, x, row, col, v);
                accurate::columnsOnCell<F, gen_patch::Eval::slopeX>(ks, p, x, row, col, sx);
                accurate::columnsOnCell<F, gen_patch::Eval::slopeP>(ks, p, x, row, col, sp);
                column[j] = {v[0], sp[0], sx[0]};
            }
        } else {
            // (the accurate mode's other cells are regular: the bicubic patch, bit for bit)
            gen_patch::Shape shapes[kColumns];
            for (int j = 0; j < n_; ++j)
                shapes[j] = gen_patch::shapeOf<F>(rule_[j], row, col, p, x);
            const Cell &cell = cellFor(row, col, shapes);
            for (int j = 0; j < n_; ++j) {
                const gen_patch::Patch<1> &patch = cell.patch[j];
                const double t = (p - patch.pl) / patch.dp;
                double v[1], sx[1], sp[1];
                gen_patch::evaluateAt<gen_patch::Eval::value>(patch, t, x, v);
                gen_patch::evaluateAt<gen_patch::Eval::slopeX>(patch, t, x, sx);
                gen_patch::evaluateAt<gen_patch::Eval::slopeP>(patch, t, x, sp);
                column[j] = {v[0], sp[0], sx[0]};
            }
        }
        int j = 0;
        for (int i = 0; i < 2; ++i) {
            const int q = q_[i];
            if (q == qX) {
                out[i] = {x, 0.0, 1.0};
            } else if (q == qDTsh) {
                out[i] = {column[j].value - column[j + 1].value, column[j].dp - column[j + 1].dp,
                          column[j].dx - column[j + 1].dx};
                j += 2;
            } else {
                out[i] = column[j++];
            }
        }
        return true;
    }

  private:
    static constexpr int kColumns = 3;
    struct Cell {
        int row = -1, col = -1;
        int cut[kColumns] = {};
        gen_patch::Patch<1> patch[kColumns];
    };
    static int cutOf(const gen_patch::Shape &s) { return (s.column * 4 + s.pairCorners) * 4 + s.pseudo; }

    void add(int k) {
        k_[n_] = k;
        rule_[n_] = gen_patch::ruleOf(k, false);
        ++n_;
    }

    const Cell &cellFor(int row, int col, const gen_patch::Shape (&shapes)[kColumns]) {
        for (const Cell &c : cells_) {
            bool same = c.row == row && c.col == col;
            for (int j = 0; j < n_ && same; ++j)
                same = c.cut[j] == cutOf(shapes[j]);
            if (same)
                return c;
        }
        Cell &c = cells_[next_];
        next_ ^= 1;
        c.row = row;
        c.col = col;
        for (int j = 0; j < n_; ++j)
            c.cut[j] = cutOf(shapes[j]);
        // Off the lines every column has the same stencil: one pass reads it for all (a column's numbers do not
        // depend on how many share the pass).
        if (gen_patch::Cuts<F>::regular(col) && n_ == 2) {
            shared<2>(shapes[0], row, col, c);
            return c;
        }
        if (gen_patch::Cuts<F>::regular(col) && n_ == 3) {
            shared<3>(shapes[0], row, col, c);
            return c;
        }
        for (int j = 0; j < n_; ++j) {
            const int ks[1] = {k_[j]};
            gen_patch::buildPatch<F>(ks, shapes[j], row, col, c.patch[j]);
        }
        return c;
    }

    template <int N> void shared(const gen_patch::Shape &shape, int row, int col, Cell &c) const {
        int ks[N];
        for (int j = 0; j < N; ++j)
            ks[j] = k_[j];
        gen_patch::Patch<N> patch;
        gen_patch::buildPatch<F>(ks, shape, row, col, patch);
        for (int j = 0; j < N; ++j) {
            gen_patch::Patch<1> &one = c.patch[j];
            one.pl = patch.pl;
            one.xl = patch.xl;
            one.dp = patch.dp;
            one.dx = patch.dx;
            for (int i = 0; i < 16; ++i)
                one.c[i][0] = patch.c[i][j];
        }
    }

    int q_[2];
    bool accurate_;
    RowOf<F> rowOf_;
    int n_ = 0;
    int k_[kColumns] = {};
    gen_patch::Rule rule_[kColumns] = {};
    Cell cells_[2];
    int next_ = 0;
};

// Steps per call and halvings per step: the bound on the work of one call.
constexpr int kMaxSteps = 12;
constexpr int kMaxHalvings = 10;
// The longest step, in cells along each axis.
constexpr double kMaxCells = 4.0;
// The model's residual at which the iteration stops, in tolerances (the answer is checked at kAim); the inner
// quantity of alongPressure is closed further, since the other inherits its error.
constexpr double kModelAim = 0.5 * kAim;
constexpr double kInnerAim = 1e-3 * kAim;
// Steps along a row per pressure and pressures per call of alongPressure.
constexpr int kRowSteps = 6;
constexpr int kPressureSteps = 16;
// Rows on each side of the start that alongPressure samples when its steps find no bracket.
constexpr int kScanRows = 6;
// Steps onto a saturation-line crossing of alongPressure.
constexpr int kKinkSteps = 12;
// Corrections through the operations after the model's iteration.
constexpr int kFixes = 4;
// How far (in cells) a state found outside the valid region may move onto the cell edge next to it.
constexpr double kSnap = 1e-5;
// The determinant's share of its terms below which the slopes count as nearly parallel.
constexpr double kParallel = 1e-2;

// The Newton step (dp, dx) of the linear model with slopes m and residuals (ra, rb), all in tolerances.
inline bool newtonStep(const Local (&m)[2], double tola, double tolb, double ra, double rb, double &dp, double &dx) {
    const double a = m[0].dp / tola, b = m[0].dx / tola, c = m[1].dp / tolb, d = m[1].dx / tolb;
    const double det = a * d - b * c;
    dp = (b * rb - d * ra) / det;
    dx = (c * ra - a * rb) / det;
    return std::isfinite(dp) && std::isfinite(dx);
}

inline double clampTo(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Whether the two quantities move nearly together in (p, x): their slopes' determinant is a small part of its
// terms (compressed liquid, where the pairs but x fix p only weakly). Newton's step is then ruled by rounding in
// the model's slopes, and the pair is better closed along p.
inline bool nearlyParallel(const Local (&m)[2]) {
    const double ad = m[0].dp * m[1].dx, bc = m[0].dx * m[1].dp;
    return std::fabs(ad - bc) <= kParallel * (std::fabs(ad) + std::fabs(bc));
}

// The pair closed along p, as the state entry's search along the rows does, but on the model and inside the box:
// quantity `inner` solved for x at each pressure (Newton along the row), the other's residual g(p) closed by
// Newton steps with the model's slope of g, kept inside a bracket once g has changed sign.
template <class F, class Model>
bool alongPressure(Model &model, int inner, const double (&y)[2], const double (&tol)[2], double pLo, double pHi,
                   double xLo, double xHi, double &p, double &x, int &steps) {
    const int outer = 1 - inner;
    struct Sample {
        double p, x, g, slope;
    };
    // x with the inner quantity's value at pressure pq, from xq; g and its slope along p there.
    auto sample = [&](double pq, double xq, Sample &out) {
        for (int it = 0; it < kRowSteps; ++it) {
            Local m[2];
            model.at(pq, xq, m);
            const double ri = (m[inner].value - y[inner]) / tol[inner];
            if (std::fabs(ri) <= kInnerAim) {
                out = {pq, xq, (m[outer].value - y[outer]) / tol[outer],
                       (m[outer].dp - m[outer].dx * (m[inner].dp / m[inner].dx)) / tol[outer]};
                return std::isfinite(out.g) && std::isfinite(out.slope);
            }
            const double dx =
                clampTo(-(m[inner].value - y[inner]) / m[inner].dx, -kMaxCells * F::XINCGEN, kMaxCells * F::XINCGEN);
            const double xn = clampTo(xq + dx, xLo, xHi);
            if (!(xn != xq)) // not a number, or held at the box's edge
                return false;
            xq = xn;
        }
        return false;
    };
    Sample cur{};
    if (!sample(p, x, cur))
        return false;
    bool bracket = false;
    Sample neg{}, pos{}, prev{}; // the bracket's ends (g < 0 and g > 0), the last sample
    bool scanned = false, kinked = false;
    const double start = p;
    for (int it = 0; std::fabs(cur.g) > kModelAim; ++it) {
        if (it == kPressureSteps)
            return false;
        ++steps;
        // After the first step the secant's slope: along the weak direction the cells' own slopes are
        // rounding of the float tables and may even change sign between neighbours.
        const double slope = it > 0 && prev.p != cur.p ? (cur.g - prev.g) / (cur.p - prev.p) : cur.slope;
        const double most = kMaxCells * (F::PINCGEN - 1.0) * cur.p;
        double pn = clampTo(cur.p - clampTo(cur.g / slope, -most, most), pLo, pHi);
        if (bracket && !(pn > std::fmin(neg.p, pos.p) && pn < std::fmax(neg.p, pos.p)))
            pn = 0.5 * (neg.p + pos.p);
        Sample next{};
        if (!(pn != cur.p) || !sample(pn, cur.x, next)) {
            // Held at the box's edge, or the inner quantity out of reach there: without a bracket, g is sampled
            // at every row of the box within kScanRows of the start (g may dip and rise again along the weak
            // direction) and the change of sign nearest to the start kept.
            if (bracket || scanned)
                return false;
            scanned = true;
            const int around = locateGenRow<F>(start);
            const int first = std::max(locateGenRow<F>(pLo), around - kScanRows),
                      last = std::min(locateGenRow<F>(pHi) + 1, around + 1 + kScanRows);
            Sample below{}, best[2]{};
            bool have = false, found = false;
            for (int row = first; row <= last && row < F::NPGEN; ++row) {
                Sample at{};
                ++steps;
                const double pr = clampTo(F::GEN[row * F::NXGEN * F::NGENCOL], pLo, pHi);
                if (!sample(pr, cur.x, at)) {
                    have = false;
                    continue;
                }
                if (have && (at.g < 0.0) != (below.g < 0.0) &&
                    (!found || std::fabs(std::log(at.p / start)) < std::fabs(std::log(best[1].p / start)))) {
                    found = true;
                    best[0] = below;
                    best[1] = at;
                }
                below = at;
                have = true;
            }
            if (!found)
                return false;
            bracket = true;
            neg = best[0].g < 0.0 ? best[0] : best[1];
            pos = best[0].g < 0.0 ? best[1] : best[0];
            prev = std::fabs(best[0].g) < std::fabs(best[1].g) ? best[1] : best[0];
            cur = std::fabs(best[0].g) < std::fabs(best[1].g) ? best[0] : best[1];
            continue;
        }
        if (!bracket && (next.g < 0.0) != (cur.g < 0.0)) {
            bracket = true;
            neg = next.g < 0.0 ? next : cur;
            pos = next.g < 0.0 ? cur : next;
        } else if (bracket) {
            (next.g < 0.0 ? neg : pos) = next;
        }
        prev = cur;
        cur = next;
        // g kinks where the row's x crosses a saturation line, and a state on the line sits in the kink with g
        // of one sign on both sides: the crossing itself is sampled, found by Illinois steps on x(p).
        for (double line : {0.0, 1.0}) {
            if (bracket || kinked || (prev.x < line) == (cur.x < line))
                continue;
            kinked = true;
            Sample a = prev, b = cur, k{};
            double fa = a.x - line, fb = b.x - line;
            bool sampled = false;
            for (int j = 0; j < kKinkSteps; ++j) {
                const double pk = b.p - fb * (b.p - a.p) / (fb - fa);
                if (!(pk > std::fmin(a.p, b.p) && pk < std::fmax(a.p, b.p)) || !sample(pk, line, k))
                    break;
                ++steps;
                sampled = true;
                const double fk = k.x - line;
                if (fk == 0.0 || std::fabs(k.g) <= kModelAim)
                    break;
                if ((fk < 0.0) == (fb < 0.0)) {
                    fa *= 0.5;
                } else {
                    a = b;
                    fa = fb;
                }
                b = k;
                fb = fk;
            }
            if (!sampled)
                continue;
            if ((k.g < 0.0) != (cur.g < 0.0) || (k.g < 0.0) != (prev.g < 0.0)) {
                const Sample &other = (k.g < 0.0) != (cur.g < 0.0) ? cur : prev;
                bracket = true;
                neg = k.g < 0.0 ? k : other;
                pos = k.g < 0.0 ? other : k;
            }
            prev = cur;
            cur = k;
        }
    }
    p = cur.p;
    x = cur.x;
    return true;
}

// The decimal edges next to x of its column, and the pressures of the rows around p: a state found just
// across one by rounding may lie outside the valid region while the edge itself is inside.
template <class F> inline double nearestColumnEdge(double x) {
    const double c = std::round((x - F::XLGEN) * F::XINCGEN_RE);
    return (100.0 * F::XLGEN + c * (100.0 * F::XINCGEN)) / 100.0;
}
template <class F> inline double nearestRowPressure(double p) {
    const int row = locateGenRow<F>(p);
    const double south = F::GEN[row * F::NXGEN * F::NGENCOL], north = F::GEN[(row + 1) * F::NXGEN * F::NGENCOL];
    return p - south < north - p ? south : north;
}

template <class F, class Model>
bool newtonOn(Model &model, const Refrigerant<F> &r, int qa, double ya, int qb, double yb, double pLo, double pHi,
              double xLo, double xHi, double &p, double &x, int &steps) {
    const double tola = toleranceOf(qa, ya), tolb = toleranceOf(qb, yb);
    p = clampTo(p, pLo, pHi);
    x = clampTo(x, xLo, xHi);
    Local at[2];
    model.at(p, x, at);
    double ra = (at[0].value - ya) / tola, rb = (at[1].value - yb) / tolb;
    double norm = ra * ra + rb * rb;
    if (!std::isfinite(norm))
        return false;
    auto tryStep = [&](double pn, double xn) {
        pn = clampTo(pn, pLo, pHi);
        xn = clampTo(xn, xLo, xHi);
        Local next[2];
        model.at(pn, xn, next);
        const double na = (next[0].value - ya) / tola, nb = (next[1].value - yb) / tolb;
        const double nn = na * na + nb * nb;
        if (!(nn < norm))
            return false;
        p = pn;
        x = xn;
        at[0] = next[0];
        at[1] = next[1];
        ra = na;
        rb = nb;
        norm = nn;
        return true;
    };
    // The inner quantity along p: the one the state entry's search would solve along a row (h, s, v, T, dTsh).
    auto rank = [](int q) { return q == qX ? 0 : q == qH ? 1 : q == qS ? 2 : q == qV ? 3 : q == qT ? 4 : 5; };
    auto closeAlongPressure = [&]() {
        const double y[2] = {ya, yb}, tol[2] = {tola, tolb};
        return alongPressure<F>(model, rank(qa) <= rank(qb) ? 0 : 1, y, tol, pLo, pHi, xLo, xHi, p, x, steps);
    };
    bool closed = true;
    for (steps = 0; std::fmax(std::fabs(ra), std::fabs(rb)) > kModelAim; ++steps) {
        if (steps == kMaxSteps) {
            closed = false;
            break;
        }
        // dTsh is zero all over the dome: its sign tells the phase, a quarter cell past the line
        const int flat = qa == qDTsh && at[0].dp == 0.0 && at[0].dx == 0.0   ? 0
                         : qb == qDTsh && at[1].dp == 0.0 && at[1].dx == 0.0 ? 1
                                                                             : -1;
        if (flat >= 0) {
            if (!tryStep(p, (flat == 0 ? ya : yb) > 0.0 ? 1.0 + 0.25 * F::XINCGEN : -0.25 * F::XINCGEN)) {
                closed = false;
                break;
            }
            continue;
        }
        const double dpMost = kMaxCells * (F::PINCGEN - 1.0) * p, dxMost = kMaxCells * F::XINCGEN;
        auto limitedStep = [&](double p0, double x0, double dp, double dx) {
            return tryStep(p0 + clampTo(dp, -dpMost, dpMost), x0 + clampTo(dx, -dxMost, dxMost));
        };
        const bool parallel = nearlyParallel(at);
        double dp = 0.0, dx = 0.0;
        const bool own = !parallel && newtonStep(at, tola, tolb, ra, rb, dp, dx);
        // First each axis limited on its own: across a saturation line the model of the cell left behind
        // extrapolates one axis wildly (v of the dome asked for a liquid v) while the other is right.
        if (own && limitedStep(p, x, dp, dx))
            continue;
        // Next to a saturation line, the step of the model across it: the root of a piece that the model of
        // this side (compressed liquid, where the pairs but x fix p only weakly) cannot point to.
        bool lower = false;
        for (double line : {0.0, 1.0}) {
            if (lower || !(std::fabs(x - line) <= kMaxCells * F::XINCGEN))
                continue;
            const double across = x < line ? line + 1e-9 : line - 1e-9;
            Local other[2];
            model.at(p, across, other);
            double op = 0.0, ox = 0.0;
            if (!nearlyParallel(other) &&
                newtonStep(other, tola, tolb, (other[0].value - ya) / tola, (other[1].value - yb) / tolb, op, ox))
                lower = limitedStep(p, across, op, ox);
        }
        if (lower)
            continue;
        if (!own) { // nearly parallel slopes, or none: along p
            closed = false;
            break;
        }
        // Else the step along its own direction, halved until the residual falls: the direction descends.
        const double longest = std::fmax(std::fabs(dp) / dpMost, std::fabs(dx) / dxMost);
        double scale = longest > 1.0 ? 1.0 / longest : 0.5;
        for (int h = 0; h <= kMaxHalvings && !lower; ++h, scale *= 0.5)
            lower = tryStep(p + scale * dp, x + scale * dx);
        if (!lower) {
            closed = false;
            break;
        }
    }
    if (!closed) {
        if (!closeAlongPressure())
            return false;
        model.at(p, x, at);
    }
    // The models' values are the single-property operations' bit for bit (the cells the lookups locate, their
    // corners or patches, the same arithmetic; a test compares them): the residual closed is the answer's.
    if (std::fabs(at[0].value - ya) <= kAim * tola && std::fabs(at[1].value - yb) <= kAim * tolb && validState<F>(p, x))
        return true;
    // Else through the operations: correct by the model's slopes and the operations' residuals; a state just
    // across the valid region's edge (by rounding, or a weakly fixed p) moves onto the edge.
    for (int fix = 0;; ++fix) {
        const double ea = (quantityAt(r, qa, p, x) - ya) / tola, eb = (quantityAt(r, qb, p, x) - yb) / tolb;
        const bool back = std::fabs(ea) <= kAim && std::fabs(eb) <= kAim;
        if (back && validState<F>(p, x))
            return true;
        if (fix == kFixes)
            return false;
        if (!back) {
            double dp = 0.0, dx = 0.0;
            if (!newtonStep(at, tola, tolb, ea, eb, dp, dx))
                return false;
            p = clampTo(p + dp, pLo, pHi);
            x = clampTo(x + dx, xLo, xHi);
        }
        if (!validState<F>(p, x)) {
            const double xe = nearestColumnEdge<F>(x), pe = nearestRowPressure<F>(p);
            if (std::fabs(x - xe) <= kSnap * F::XINCGEN && xe >= xLo && xe <= xHi)
                x = xe;
            if (std::fabs(p - pe) <= kSnap * (F::PINCGEN - 1.0) * p && pe >= pLo && pe <= pHi)
                p = pe;
        }
        model.at(p, x, at);
    }
}

} // namespace newton_detail

// The state (p, x) with quantity qa equal to ya and qb to yb, by Newton steps from the given (p, x) on the
// interpolation in force, inside the box of p between the pressures of table rows rowLo and rowHi + 1 and x in
// [xLo, xHi]. qa != qb, each one of x, T, h, s, v and dTsh. True only for a state whose record status is 0 or
// 501 and whose qa and qb by the single-property operations lie within kAim * toleranceOf of ya and yb;
// otherwise false, p and x then unspecified. At most a fixed number of steps; nothing allocated or kept.
// steps receives the steps taken (Newton steps, and pressures sampled along p).
template <class F>
bool newtonInCells(const Refrigerant<F> &r, int qa, double ya, int qb, double yb, int rowLo, int rowHi, double xLo,
                   double xHi, double &p, double &x, int &steps) {
    using namespace newton_detail;
    steps = 0;
    constexpr bool regularColumns = F::NX_SUB_EXTEND == 0 && F::XUGEN_EXTEND == F::XUGEN;
    if (!regularColumns)
        return false;
    auto takes = [](int q) { return q == qX || q == qT || q == qH || q == qS || q == qV || q == qDTsh; };
    if (!takes(qa) || !takes(qb) || qa == qb || !std::isfinite(ya) || !std::isfinite(yb) || !std::isfinite(p) ||
        !std::isfinite(x))
        return false;
    if (!(rowLo >= 0 && rowLo <= rowHi && rowHi <= F::NPGEN - 2 && xLo >= F::XLGEN && xLo <= xHi && xHi <= F::XUGEN))
        return false;
    const double pLo = F::GEN[rowLo * F::NXGEN * F::NGENCOL], pHi = F::GEN[(rowHi + 1) * F::NXGEN * F::NGENCOL];
    if (Use_bilinear) {
        BilinearModel<F> model(qa, qb);
        return newtonOn(model, r, qa, ya, qb, yb, pLo, pHi, xLo, xHi, p, x, steps);
    }
    PatchModel<F> model(qa, qb);
    return newtonOn(model, r, qa, ya, qb, yb, pLo, pHi, xLo, xHi, p, x, steps);
}

template <class F>
bool newtonInCells(const Refrigerant<F> &r, int qa, double ya, int qb, double yb, int rowLo, int rowHi, double xLo,
                   double xHi, double &p, double &x) {
    int steps = 0;
    return newtonInCells(r, qa, ya, qb, yb, rowLo, rowHi, xLo, xHi, p, x, steps);
}

} // namespace state_search
} // namespace RefrigerantProperties
