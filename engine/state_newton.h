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
// A step leaving the cell relocates from the extrapolated point, at most kMaxCells cells at once and inside the
// box; a step that does not lower the residual is halved. A fold at a cell edge (the walk would alternate
// between two cells) never lowers it: the step fails there and the caller's bracketed search decides. The
// answer is checked through the library's single-property operations and the record's validity.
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

// Bilinear: the lookup's cell of (p, x), its fractions, the corners of each column.
template <class F> class BilinearModel {
  public:
    BilinearModel(int qa, int qb) : q_{qa, qb} {}

    bool at(double p, double x, Local (&out)[2]) {
        const int row = locateGenRow<F>(p);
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
        const int row = locateGenRow<F>(p);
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
        for (int j = 0; j < n_; ++j) {
            c.cut[j] = cutOf(shapes[j]);
            const int ks[1] = {k_[j]};
            gen_patch::buildPatch<F>(ks, shapes[j], row, col, c.patch[j]);
        }
        return c;
    }

    int q_[2];
    bool accurate_;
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
// The model's residual at which the iteration stops, in tolerances (the answer is checked at kAim).
constexpr double kModelAim = 0.5 * kAim;

// The Newton step (dp, dx) of the linear model with slopes m and residuals (ra, rb), all in tolerances.
inline bool newtonStep(const Local (&m)[2], double tola, double tolb, double ra, double rb, double &dp, double &dx) {
    const double a = m[0].dp / tola, b = m[0].dx / tola, c = m[1].dp / tolb, d = m[1].dx / tolb;
    const double det = a * d - b * c;
    dp = (b * rb - d * ra) / det;
    dx = (c * ra - a * rb) / det;
    return std::isfinite(dp) && std::isfinite(dx);
}

inline double clampTo(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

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
    for (steps = 0; std::fmax(std::fabs(ra), std::fabs(rb)) > kModelAim; ++steps) {
        if (steps == kMaxSteps)
            return false;
        const double dpMost = kMaxCells * (F::PINCGEN - 1.0) * p, dxMost = kMaxCells * F::XINCGEN;
        auto limitedStep = [&](double p0, double x0, double dp, double dx) {
            return tryStep(p0 + clampTo(dp, -dpMost, dpMost), x0 + clampTo(dx, -dxMost, dxMost));
        };
        double dp = 0.0, dx = 0.0;
        if (!newtonStep(at, tola, tolb, ra, rb, dp, dx)) {
            // dTsh is zero all over the dome: its sign tells the phase, a quarter cell past the line
            const int flat = qa == qDTsh && at[0].dp == 0.0 && at[0].dx == 0.0   ? 0
                             : qb == qDTsh && at[1].dp == 0.0 && at[1].dx == 0.0 ? 1
                                                                                 : -1;
            if (flat < 0 || !tryStep(p, (flat == 0 ? ya : yb) > 0.0 ? 1.0 + 0.25 * F::XINCGEN : -0.25 * F::XINCGEN))
                return false;
            continue;
        }
        // First each axis limited on its own: across a saturation line the model of the cell left behind
        // extrapolates one axis wildly (v of the dome asked for a liquid v) while the other is right.
        if (limitedStep(p, x, dp, dx))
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
            if (newtonStep(other, tola, tolb, (other[0].value - ya) / tola, (other[1].value - yb) / tolb, op, ox))
                lower = limitedStep(p, across, op, ox);
        }
        // Else the step along its own direction, halved until the residual falls: the direction descends.
        const double longest = std::fmax(std::fabs(dp) / dpMost, std::fabs(dx) / dxMost);
        double scale = longest > 1.0 ? 1.0 / longest : 0.5;
        for (int h = 0; h <= kMaxHalvings && !lower; ++h, scale *= 0.5)
            lower = tryStep(p + scale * dp, x + scale * dx);
        if (!lower)
            return false;
    }
    // Through the operations; rounding (dTsh, the accurate kernels) may leave it just outside: correct by the
    // model's slopes and the operations' residuals. A state just across the valid region's edge by rounding
    // moves onto the edge.
    bool snapped = false;
    for (int fix = 0;; ++fix) {
        const double ea = (quantityAt(r, qa, p, x) - ya) / tola, eb = (quantityAt(r, qb, p, x) - yb) / tolb;
        const bool back = std::fabs(ea) <= kAim && std::fabs(eb) <= kAim;
        if (back && validState<F>(p, x))
            return true;
        if (fix == 2)
            return false;
        if (back) {
            if (snapped)
                return false;
            snapped = true;
            const double xe = nearestColumnEdge<F>(x), pe = nearestRowPressure<F>(p);
            if (std::fabs(x - xe) <= 1e-9)
                x = xe;
            if (std::fabs(p - pe) <= 1e-12 * p)
                p = pe;
            if (!(p >= pLo && p <= pHi && x >= xLo && x <= xHi))
                return false;
            continue;
        }
        double dp = 0.0, dx = 0.0;
        if (!newtonStep(at, tola, tolb, ea, eb, dp, dx))
            return false;
        p = clampTo(p + dp, pLo, pHi);
        x = clampTo(x + dx, xLo, xHi);
        model.at(p, x, at);
    }
}

} // namespace newton_detail

// The state (p, x) with quantity qa equal to ya and qb to yb, by Newton steps from the given (p, x) on the
// interpolation in force, inside the box of p between the pressures of table rows rowLo and rowHi + 1 and x in
// [xLo, xHi]. qa != qb, each one of x, T, h, s, v and dTsh. True only for a state whose record status is 0 or
// 501 and whose qa and qb by the single-property operations lie within kAim * toleranceOf of ya and yb;
// otherwise false, p and x then unspecified. At most a fixed number of steps; nothing allocated or kept.
// steps receives the Newton steps taken.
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
