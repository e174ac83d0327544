#pragma once
// Cell location, bilinear lookup, validity flags and partial derivatives on the GEN, SAT and CON tables.
//
// Rows are spaced geometrically in p, so the row of p is trunc((ln p - ln p0) / ln ratio); columns are
// spaced evenly in x, so the column is one multiplication. Indices come from truncation toward zero,
// never from a search. Every float read from a table is widened to double before any arithmetic.
// Bilinear value on a cell with fractions fp (along p) and fx (along x):
//   V = Vsw (1 - fp)(1 - fx) + Vse (1 - fp) fx + Vnw (1 - fx) fp + Vne fx fp
// evaluated in exactly that order, so that grid points come back bit for bit.
#include <cmath>
#include <limits>

#include "Refrig.h"
#include "accurate.h"
#include "bicubic_patch.h"

namespace RefrigerantProperties {

namespace {

// Holds v to [lo, hi]; a v that is not a number passes unchanged.
inline double limit(double v, double lo, double hi) {
    if (lo > v)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

inline bool isOutOfRangeStatus(int status) {
    using namespace ErrorFlagNum::outRange;
    return status == outUpper::Tout || status == outUpper::pout || status == outUpper::xout ||
           status == outUpper::Tsout || status == outLower::Ttriple;
}

// The derivative safeguard: outside the valid region the extrapolated slope d keeps the sign of the
// slope g at the nearest valid state and at least 0.1 % of its magnitude; a vanishing g gives 1e-6.
inline double boundedSlope(double d, double g) {
    double m = 0.001 * g;
    if (g < 0.0) {
        if (m < d)
            d = m;
    } else if (g > 0.0) {
        if (d < m)
            d = m;
    } else {
        d = 1e-6;
    }
    return d;
}

} // namespace

namespace {

// Cell of (p, x) in GEN. Below regularTop x lies in the regular columns; computeGenIndex takes the last
// regular column from XUGEN - XINCGEN on, the single-column lookup from XUGEN on.
// Row of p in GEN: p below the table, or not a number, takes row 0.
template <class F> __attribute__((always_inline)) inline int locateGenRow(double p) {
    int row = 0;
    if (F::PLGEN <= p && p < F::PUGEN) {
        if (p < F::PSEUDO)
            row = static_cast<int>((std::log(p) - F::logPLGEN) * F::logP_RE);
        else if (p < F::PC)
            row = F::N_SUB_LOW + static_cast<int>((std::log(p) - F::logPSEUDO) * F::logPSUB_RE);
        else if (p < F::PC_NEAR)
            row = F::N_SUB_LOW + F::N_SUB + static_cast<int>((p - F::PC) * F::DELTAP_RE);
        else
            row = F::N_SUB_LOW + F::N_SUB + F::N_SUP_NEAR +
                  static_cast<int>((std::log(p) - F::logPC_NEAR) * F::logPSUP_RE);
        // Just below PUGEN the scaled logarithm rounds up to the last row, which has no row above it.
        if (row > F::NPGEN - 2)
            row = F::NPGEN - 2;
    } else if (p >= F::PUGEN) {
        row = F::NPGEN - 2;
    }
    return row;
}

// Column of x in GEN and the reciprocal x step of its segment. Below regularTop x lies in the regular
// columns; computeGenIndex takes the last regular column from XUGEN - XINCGEN on, the single-column lookup
// from XUGEN on.
template <class F>
__attribute__((always_inline)) inline void locateGenColumn(double x, double regularTop, int &col, double &xre) {
    // The lower bound enters as whole hundredths (-212 here), not as the double nearest to XLGEN.
    constexpr double off =
        (F::XLGEN < 0.0 ? -1.0 : 1.0) * static_cast<int>((F::XLGEN < 0.0 ? -F::XLGEN : F::XLGEN) * 100.0 + 0.5);
    if (x >= F::XLGEN) {
        if (x < regularTop) {
            xre = F::XINCGEN_RE;
            col = F::NX_SUB_EXTEND + static_cast<int>(((100.0 * x - off) * xre) * 0.01);
            // The double just below XUGEN scales to exactly the last column, which has no column east of it.
            if (col > F::NXGEN - 2)
                col = F::NXGEN - 2;
        } else if (x < F::XUGEN_EXTEND - F::XINCGEN_EXTENDSUP) {
            xre = F::XINCGEN_EXTENDSUP_RE;
            col = F::NX_SUB_EXTEND + F::NX_NORMAL + static_cast<int>((x - F::XUGEN) * xre);
        } else {
            xre = F::XINCGEN_EXTENDSUP_RE;
            col = F::NXGEN - 2;
        }
    } else if (x >= F::XLGEN_EXTEND) {
        xre = F::XINCGEN_EXTENDSUB_RE;
        col = static_cast<int>((x - F::XLGEN_EXTEND) * xre);
    } else { // below the table, or not a number
        xre = F::XINCGEN_EXTENDSUB_RE;
        col = 0;
    }
}

// Cell of (p, x) in GEN.
template <class F>
__attribute__((always_inline)) inline void locateGenCell(double p, double x, double regularTop, int &row, int &col,
                                                         double &xre) {
    row = locateGenRow<F>(p);
    locateGenColumn<F>(x, regularTop, col, xre);
}

} // namespace

template <class Fluid>
inline void Refrigerant<Fluid>::computeGenIndex(double p, double x, int &row, int &col, double &xre) {
    locateGenCell<Fluid>(p, x, Fluid::XUGEN - Fluid::XINCGEN, row, col, xre);
}

namespace {
template <class F> inline void genSWCorner(int row, int col, double *buf) {
    const float *sw = &F::GEN[(row * F::NXGEN + col) * F::NGENCOL];
    const float *nw = sw + F::NXGEN * F::NGENCOL;
    buf[4] = sw[0];
    buf[5] = sw[1];
    buf[6] = nw[0];
}

// Fractions of the record path, x measured from the stored float x of the south-west corner.
inline void genFrac(const double *buf, double p, double x, double xre, double &fx, double &fp) {
    fp = (p - buf[4]) / (buf[6] - buf[4]);
    fx = (x - buf[5]) * xre;
}
} // namespace

template <class Fluid> inline void Refrigerant<Fluid>::getGenSWCornerPXValue(int row, int col, double *buf) {
    genSWCorner<Fluid>(row, col, buf);
}

template <class Fluid>
inline void Refrigerant<Fluid>::computeGenFrac(const double *buf, double p, double x, double xre, double &fx,
                                               double &fp) {
    genFrac(buf, p, x, xre, fx, fp);
}

template <class Fluid>
inline void Refrigerant<Fluid>::computeGenFrac(double *buf, double p, double x, double xre, double &fx, double &fp) {
    genFrac(buf, p, x, xre, fx, fp);
}

namespace {

// GEN column k at the corners sw, se, nw, ne of cell (row, col).
template <class F> inline void genCornerValues(int k, int row, int col, double *v) {
    const float *sw = &F::GEN[(row * F::NXGEN + col) * F::NGENCOL + k];
    const float *nw = sw + F::NXGEN * F::NGENCOL;
    v[0] = sw[0];
    v[1] = sw[F::NGENCOL];
    v[2] = nw[0];
    v[3] = nw[F::NGENCOL];
}

inline double bilinearValue(const double *v, double fx, double fp) {
    return v[0] * ((1.0 - fp) * (1.0 - fx)) + ((1.0 - fp) * fx) * v[1] + ((1.0 - fx) * fp) * v[2] + (fx * fp) * v[3];
}

// The axis values of cell (row, col): the two row pressures and the south-west x in whole hundredths,
// so that the x fraction is measured from the decimal grid x rather than from its float image. The
// stored x of every regular column rounds to exactly off + 2 col hundredths (a test of the embedded
// tables checks it at every grid point), so the hundredths need no load and no branch.
template <class F> __attribute__((always_inline)) inline void genCellAxes(int row, int col, double *buf) {
    const float *sw = &F::GEN[(row * F::NXGEN + col) * F::NGENCOL];
    buf[4] = sw[0];
    buf[6] = sw[F::NXGEN * F::NGENCOL];
    constexpr double off =
        (F::XLGEN < 0.0 ? -1.0 : 1.0) * static_cast<int>((F::XLGEN < 0.0 ? -F::XLGEN : F::XLGEN) * 100.0 + 0.5);
    constexpr int step = static_cast<int>(F::XINCGEN * 100.0 + 0.5);
    buf[5] = off + static_cast<double>(step * col);
}

// The cell buffer of the single-column lookup.
template <class F>
__attribute__((always_inline)) inline void genCellBuffer(int k, double p, double x, double *buf, double &xre) {
    int row = 0;
    int col = 0;
    locateGenCell<F>(p, x, F::XUGEN, row, col, xre);
    genCornerValues<F>(k, row, col, buf);
    genCellAxes<F>(row, col, buf);
}

template <class F> __attribute__((always_inline)) inline double genBilinearValue(int k, double p, double x) {
    double buf[7];
    double xre = 0.0;
    genCellBuffer<F>(k, p, x, buf, xre);
    const double fp = (p - buf[4]) / (buf[6] - buf[4]);
    const double fx = ((100.0 * x - buf[5]) * xre) * 0.01;
    return bilinearValue(buf, fx, fp);
}

// GEN columns k at (p, x) on a located cell: the fractions once, then each column's corners.
template <class F, int N>
__attribute__((always_inline)) inline void genBilinearOnCell(const int (&k)[N], int row, int col, double xre, double p,
                                                             double x, double (&out)[N]) {
    double buf[7];
    genCellAxes<F>(row, col, buf);
    const double fp = (p - buf[4]) / (buf[6] - buf[4]);
    const double fx = ((100.0 * x - buf[5]) * xre) * 0.01;
    for (int i = 0; i < N; ++i) {
        genCornerValues<F>(k[i], row, col, buf);
        out[i] = bilinearValue(buf, fx, fp);
    }
}

// several columns on one cell location; each value equals the single-column lookup's bit for bit.
template <class F, int N>
__attribute__((always_inline)) inline void genBilinearValues(const int (&k)[N], double p, double x, double (&out)[N]) {
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN, row, col, xre);
    genBilinearOnCell<F>(k, row, col, xre, p, x, out);
}

// GEN columns k at (p, x) with the logarithm lp of p given (PLGEN <= p < PUGEN <= PSEUDO): the row of the
// first pressure segment, the column of locateGenCell; each value equals the single-column lookup's.
template <class F, int N>
__attribute__((always_inline)) inline void genBilinearValuesLog(const int (&k)[N], double p, double lp, double x,
                                                                double (&out)[N]) {
    int row = static_cast<int>((lp - F::logPLGEN) * F::logP_RE);
    if (row > F::NPGEN - 2)
        row = F::NPGEN - 2;
    int col = 0, rowOfLowP = 0;
    double xre = 0.0;
    // The x part of locateGenCell: a pressure below the table takes row 0 without a logarithm.
    locateGenCell<F>(F::PLGEN * 0.5, x, F::XUGEN, rowOfLowP, col, xre);
    genBilinearOnCell<F>(k, row, col, xre, p, x, out);
}

// The bicubic value (or slope) of GEN column k at (p, x) on the cell of computeGenIndex, single-column rules.
template <class F, gen_patch::Eval E> inline double genBicubicAt(int k, double p, double x) {
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    const int ks[1] = {k};
    double out[1];
    if (Use_accurate) {
        accurate::columnsOnCell<F, E>(ks, p, x, row, col, out);
        return out[0];
    }
    gen_patch::Patch<1> patch;
    gen_patch::buildPatch<F>(ks, gen_patch::ruleOf(k, false), p, x, row, col, patch);
    gen_patch::evaluate<E>(patch, p, x, out);
    return out[0];
}

// Kept out of line so that the bilinear path of the lookup stays small enough to inline into its callers.
template <class F> __attribute__((noinline)) double genBicubicValue(int k, double p, double x) {
    return genBicubicAt<F, gen_patch::Eval::value>(k, p, x);
}

// The single-column lookup FGenPro_PX, inlined into every accessor: it is the innermost operation of
// every solver iteration.
template <class R, class F> __attribute__((always_inline)) inline double genValue(int k, double p, double x) {
    if (!Use_bilinear)
        return genBicubicValue<F>(k, p, x);
    return genBilinearValue<F>(k, p, x);
}

// Several columns at (p, x), each equal to genValue's: bilinear shares one cell location among them.
template <class R, class F, int N>
__attribute__((always_inline)) inline void genValues(const int (&k)[N], double p, double x, double (&out)[N]) {
    if (Use_bilinear) {
        genBilinearValues<F>(k, p, x, out);
        return;
    }
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    accurate::inMode<F, gen_patch::Eval::value>(k, false, p, x, row, col, out);
}

// Columns k at (p, xa) and at (p, xb), each equal to genValue's: one row location for both and, in bicubic
// mode, one patch where both states lie in one cell off the saturation lines (the patch of such a cell does
// not depend on x).
template <class R, class F, int N>
inline void genValuesAtTwo(const int (&k)[N], double p, double xa, double xb, double (&outA)[N], double (&outB)[N]) {
    const int row = locateGenRow<F>(p);
    int colA = 0, colB = 0;
    double xreA = 0.0, xreB = 0.0;
    if (Use_bilinear) {
        locateGenColumn<F>(xa, F::XUGEN, colA, xreA);
        locateGenColumn<F>(xb, F::XUGEN, colB, xreB);
        auto atState = [&](int col, double xre, double x, double(&out)[N]) {
            genBilinearOnCell<F>(k, row, col, xre, p, x, out);
        };
        atState(colA, xreA, xa, outA);
        atState(colB, xreB, xb, outB);
        return;
    }
    locateGenColumn<F>(xa, F::XUGEN - F::XINCGEN, colA, xreA);
    locateGenColumn<F>(xb, F::XUGEN - F::XINCGEN, colB, xreB);
    if (Use_accurate) {
        accurate::columnsOnCell<F, gen_patch::Eval::value>(k, p, xa, row, colA, outA);
        accurate::columnsOnCell<F, gen_patch::Eval::value>(k, p, xb, row, colB, outB);
        return;
    }
    if (colA == colB && gen_patch::Cuts<F>::regular(colA)) {
        gen_patch::Patch<N> patch;
        gen_patch::buildPatch<F>(k, gen_patch::Rule::none, p, xa, row, colA, patch);
        gen_patch::evaluate<gen_patch::Eval::value>(patch, p, xa, outA);
        gen_patch::evaluate<gen_patch::Eval::value>(patch, p, xb, outB);
        return;
    }
    gen_patch::columnsOnCell<F, gen_patch::Eval::value>(k, false, p, xa, row, colA, outA);
    gen_patch::columnsOnCell<F, gen_patch::Eval::value>(k, false, p, xb, row, colB, outB);
}

} // namespace

template <class Fluid> inline void Refrigerant<Fluid>::getGenGridPointValues(int k, int row, int col, double *v) {
    genCornerValues<Fluid>(k, row, col, v);
}

template <class Fluid> inline double Refrigerant<Fluid>::bilinear(const double *v, double fx, double fp) {
    return bilinearValue(v, fx, fp);
}

template <class Fluid> inline double Refrigerant<Fluid>::bilinear(double *v, double fx, double fp) {
    return bilinearValue(v, fx, fp);
}

template <class Fluid>
inline void Refrigerant<Fluid>::FGenIndex_PX(int k, double p, double x, double *buf, double &xre) {
    genCellBuffer<Fluid>(k, p, x, buf, xre);
}

template <class Fluid> inline double Refrigerant<Fluid>::FGenPro_PX(int k, double p, double x) {
    return genValue<Refrigerant, Fluid>(k, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::rho_px2(double p, double x) {
    return 1.0 / genValue<Refrigerant, Fluid>(4, p, x);
}

// ---- saturation and concentration tables ----

namespace {
template <class F> inline int satRow(double p) {
    if (!(p >= F::PLSAT)) // below the table, or not a number
        return 0;
    // Stops the formula one row below the top whatever the rounding of the logarithm.
    if (F::PINCSAT * p < F::PUSAT)
        return static_cast<int>((std::log(p) - F::logPLSAT) * F::logPsat_RE);
    return F::NPSAT - 2;
}
} // namespace

namespace {
template <class F> inline void locateSatCell(double p, double x, int &row, int &col) {
    row = satRow<F>(p);
    if (x >= F::XLSAT && x < F::XUSAT - F::XINCSAT)
        col = static_cast<int>((x - F::XLSAT) * F::XINCSAT_RE);
    else if (x >= F::XLSAT)
        col = F::NXSAT - 2;
    else // below 0, or not a number
        col = 0;
}
} // namespace

template <class Fluid> inline void Refrigerant<Fluid>::computeSatIndex(double p, double x, int &row, int &col) {
    locateSatCell<Fluid>(p, x, row, col);
}

namespace {
template <class F> inline void satSWCorner(int row, int col, double *buf) {
    const float *sw = &F::SAT[(row * F::NXSAT + col) * F::NSATCOL];
    buf[4] = sw[0];
    buf[5] = sw[1];
    buf[6] = sw[F::NXSAT * F::NSATCOL];
}

template <class F> inline void satFrac(const double *buf, double p, double x, double &fx, double &fp) {
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    fx = (x - buf[5]) * F::XINCSAT_RE;
    fp = (p - buf[4]) / (buf[6] - buf[4]);
    fx = limit(fx, 0.0, 1.0);
}

// SAT or CON column k at the corners sw, se, nw, ne of cell (row, col).
template <class F> inline void satCornerValues(const float *table, int ncol, int k, int row, int col, double *v) {
    const float *sw = &table[(row * F::NXSAT + col) * ncol + k];
    const float *nw = sw + F::NXSAT * ncol;
    v[0] = sw[0];
    v[1] = sw[ncol];
    v[2] = nw[0];
    v[3] = nw[ncol];
}
} // namespace

template <class Fluid> inline void Refrigerant<Fluid>::getSatSWCornerPXValue(int row, int col, double *buf) {
    satSWCorner<Fluid>(row, col, buf);
}

template <class Fluid>
inline void Refrigerant<Fluid>::computeSatFrac(const double *buf, double p, double x, double &fx, double &fp) {
    satFrac<Fluid>(buf, p, x, fx, fp);
}

template <class Fluid>
inline void Refrigerant<Fluid>::computeSatFrac(double *buf, double p, double x, double &fx, double &fp) {
    satFrac<Fluid>(buf, p, x, fx, fp);
}

template <class Fluid> inline void Refrigerant<Fluid>::getSatGridPointValues(int k, int row, int col, double *v) {
    satCornerValues<Fluid>(Fluid::SAT, Fluid::NSATCOL, k, row, col, v);
}

template <class Fluid> inline void Refrigerant<Fluid>::getConGridPointValues(int k, int row, int col, double *v) {
    satCornerValues<Fluid>(Fluid::CON, Fluid::NCONCOL, k, row, col, v);
}

namespace {
// Along p only, in the x = 0 column: the single-column form of the SAT and CON lookups.
template <class F> inline void fillColumnZeroBuffer(const float *table, int ncol, int k, double p, double *buf) {
    const float *s = &table[satRow<F>(p) * F::NXSAT * ncol];
    const float *n = s + F::NXSAT * ncol;
    buf[0] = s[k];
    buf[1] = 0.0;
    buf[2] = n[k];
    buf[3] = 0.0;
    buf[4] = s[0];
    buf[5] = s[1];
    buf[6] = n[0];
}
} // namespace

template <class Fluid> inline void Refrigerant<Fluid>::FSatIndex_PX(int k, double p, double, double *buf) {
    fillColumnZeroBuffer<Fluid>(Fluid::SAT, Fluid::NSATCOL, k, p, buf);
}

template <class Fluid> inline void Refrigerant<Fluid>::FConIndex_PX(int k, double p, double, double *buf) {
    fillColumnZeroBuffer<Fluid>(Fluid::CON, Fluid::NCONCOL, k, p, buf);
}

namespace {
// SAT column k at (p, x) on cell (row, col), x already held to [0, 1]: on a cell edge through the edge forms.
template <class F>
__attribute__((always_inline)) inline double satCellValue(int k, int row, int col, double p, double x) {
    double value[1];
    if (sat_patch::cellEdgeValue<F>(F::SAT, F::NSATCOL, k, row, col, p, x, value[0]))
        return value[0];
    const int ks[1] = {k};
    gen_patch::Patch<1> patch;
    sat_patch::buildPatch<F>(F::SAT, F::NSATCOL, F::SAT, F::NSATCOL, ks, row, col, patch);
    gen_patch::evaluate<gen_patch::Eval::value>(patch, p, x, value);
    return value[0];
}

template <class F> inline double onSatGrid(double x) { return x < F::XLSAT ? 0.0 : (x > F::XUSAT ? 1.0 : x); }

// The bicubic single-column value of SAT (or CON) column k, p already limited; x is held to [0, 1] for the
// evaluation of the patch. SAT answers on the cell edges through the edge forms; CON, with cliq_px its only
// single-column caller, always builds the full patch.
template <class R, class F, bool concentrations>
__attribute__((noinline)) double satBicubicValue(int k, double p, double x) {
    int row = 0, col = 0;
    sat_patch::locateSingle<F>(p, x, row, col);
    if (!concentrations)
        return satCellValue<F>(k, row, col, p, onSatGrid<F>(x));
    const int ks[1] = {k};
    gen_patch::Patch<1> patch;
    sat_patch::buildPatch<F>(F::CON, F::NCONCOL, F::CON, F::NCONCOL, ks, row, col, patch);
    double out[1];
    gen_patch::evaluate<gen_patch::Eval::value>(patch, p, onSatGrid<F>(x), out);
    return out[0];
}
} // namespace

namespace {
// Bicubic SAT column kl at (p, 0) and kv at (p, 1), one row location for both; each equals satValue's.
template <class F>
__attribute__((noinline)) void satLiquidVapour(int kl, int kv, double p, double &outL, double &outV) {
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    int row = 0, colL = 0, colV = 0;
    sat_patch::locateSingle<F>(p, 0.0, row, colL);
    if (sat_patch::liquidVapourValues<F>(F::SAT, F::NSATCOL, kl, kv, row, p, outL, outV))
        return;
    sat_patch::locateSingleColumn<F>(1.0, colV);
    outL = satCellValue<F>(kl, row, colL, p, 0.0);
    outV = satCellValue<F>(kv, row, colV, p, 1.0);
}

// The single-column lookup of SAT (or CON) column k: along p only in the x = 0 column when bilinear.
template <class R, class F, bool concentrations>
__attribute__((always_inline)) inline double satValue(int k, double p, double x) {
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    if (!Use_bilinear)
        return satBicubicValue<R, F, concentrations>(k, p, x);
    double buf[7];
    if (concentrations)
        fillColumnZeroBuffer<F>(F::CON, F::NCONCOL, k, p, buf);
    else
        fillColumnZeroBuffer<F>(F::SAT, F::NSATCOL, k, p, buf);
    const double fp = (p - buf[4]) / (buf[6] - buf[4]);
    return buf[2] * fp + buf[0] * (1.0 - fp);
}
} // namespace

template <class Fluid> inline double Refrigerant<Fluid>::FSatPro_PX(int k, double p, double x) {
    return satValue<Refrigerant, Fluid, false>(k, p, x);
}

// ---- validity flags ----

namespace {

template <class F> inline int genErrorFlag(double p, double x, int row, int col) {
    using namespace ErrorFlagNum;
    // Written as a negated range test so that a pressure that is not a number is out of range too.
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return outRange::outUpper::pout;
    if (p < F::PSEUDO) {
        const double xw = F::GEN[(row * F::NXGEN + col) * F::NGENCOL + 1];
        const double xe = F::GEN[(row * F::NXGEN + col + 1) * F::NGENCOL + 1];
        const float *south = &F::ERR[row * F::NERRCOL];
        const float *north = south + F::NERRCOL;
        // The corners of the cell against the bounds of their rows: the whole cell must be valid.
        if (south[1] > xw || north[1] > xe || xw > south[2] || xe > north[2])
            return outRange::outUpper::xout;
    }
    // The corner test alone passes any x beyond the edge cells, which are extrapolated, not tabulated.
    if (!(x >= F::XLGEN && x <= F::XUGEN))
        return outRange::outUpper::xout;
    if (0.0 < x && x < 1.0)
        return NoDefinition::twoPhaseNoDefinition;
    return 0;
}

// The valid x range of cell (row, col) at p, its bounds interpolated linearly in p between the two rows.
template <class F> inline void genValidRangeAt(double p, int row, int col, double &xlowAtP, double &xhighAtP) {
    const double pS = F::GEN[(row * F::NXGEN + col) * F::NGENCOL];
    const double pN = F::GEN[((row + 1) * F::NXGEN + col) * F::NGENCOL];
    const float *south = &F::ERR[row * F::NERRCOL];
    const float *north = south + F::NERRCOL;
    const double xlowS = south[1], xhighS = south[2];
    const double xlowN = north[1], xhighN = north[2];
    xlowAtP = (p - pN) * ((xlowS - xlowN) / (pS - pN)) + xlowN;
    xhighAtP = (p - pN) * ((xhighS - xhighN) / (pS - pN)) + xhighN;
}

// The x part of the validity update at a pressure inside [PLGEN, PUGEN], with the range of genValidRangeAt.
template <class F> inline int genErrorFlagUpdateX(double p, double &x, double xlowAtP, double xhighAtP) {
    using namespace ErrorFlagNum;
    if (p < F::PSEUDO && x < xlowAtP) {
        x = xlowAtP;
        return outRange::outUpper::xout;
    }
    if (p < F::PSEUDO && x > xhighAtP) {
        x = xhighAtP;
        return outRange::outUpper::xout;
    }
    if (p >= F::PSEUDO && x < F::XLGEN) {
        x = F::XLGEN;
        return outRange::outUpper::xout;
    }
    if (p >= F::PSEUDO && x > F::XUGEN) {
        x = F::XUGEN;
        return outRange::outUpper::xout;
    }
    if (0.0 < x && x < 1.0)
        return NoDefinition::twoPhaseNoDefinition;
    return 0;
}

template <class F> inline int genErrorFlagUpdate(double &p, double &x, int row, int col) {
    using namespace ErrorFlagNum;
    double xlowAtP = 0.0, xhighAtP = 0.0;
    genValidRangeAt<F>(p, row, col, xlowAtP, xhighAtP);
    if (p < F::PLGEN) {
        p = F::PLGEN;
        return outRange::outUpper::pout;
    }
    if (p > F::PUGEN) {
        p = F::PUGEN;
        return outRange::outUpper::pout;
    }
    return genErrorFlagUpdateX<F>(p, x, xlowAtP, xhighAtP);
}

template <class F> inline int satErrorFlag(double p) {
    // A pressure that is not a number is out of range, not valid.
    if (!(p >= F::PLSAT && p <= F::PSEUDO))
        return ErrorFlagNum::outRange::outUpper::pout;
    return 0;
}

} // namespace

template <class Fluid> inline int Refrigerant<Fluid>::computeGenErrorFlag(double p, double x, int row, int col) {
    return genErrorFlag<Fluid>(p, x, row, col);
}

template <class Fluid>
inline int Refrigerant<Fluid>::computeGenErrorFlagUpdate(double &p, double &x, int row, int col) {
    return genErrorFlagUpdate<Fluid>(p, x, row, col);
}

template <class Fluid> inline int Refrigerant<Fluid>::computeSatErrorFlag(double p, double) {
    return satErrorFlag<Fluid>(p);
}

// ---- partial derivatives ----

namespace {

enum class Along { x, p };

// The slope of the interpolant of GEN column k at (p, x), unlimited, in the mode Use_bilinear selects.
template <class R, class F> double genSlope(Along along, int k, double p, double x) {
    if (Use_bilinear) {
        double buf[7];
        double xre = 0.0;
        genCellBuffer<F>(k, p, x, buf, xre);
        if (along == Along::x) {
            const double fp = (p - buf[4]) / (buf[6] - buf[4]);
            return ((1.0 - fp) * buf[1] - (1.0 - fp) * buf[0] - fp * buf[2] + fp * buf[3]) * xre;
        }
        const double fx = ((100.0 * x - buf[5]) * xre) * 0.01;
        return ((1.0 - fx) * (-buf[0]) - fx * buf[1] + (1.0 - fx) * buf[2] + fx * buf[3]) / (buf[6] - buf[4]);
    }
    return along == Along::x ? genBicubicAt<F, gen_patch::Eval::slopeX>(k, p, x)
                             : genBicubicAt<F, gen_patch::Eval::slopeP>(k, p, x);
}

// the bilinear slope on a located cell (the cell of computeGenIndex equals the single-column one here).
template <class F> inline double genSlopeAt(Along along, int k, int row, int col, double xre, double p, double x) {
    double buf[7];
    genCellAxes<F>(row, col, buf);
    genCornerValues<F>(k, row, col, buf);
    if (along == Along::x) {
        const double fp = (p - buf[4]) / (buf[6] - buf[4]);
        return ((1.0 - fp) * buf[1] - (1.0 - fp) * buf[0] - fp * buf[2] + fp * buf[3]) * xre;
    }
    const double fx = ((100.0 * x - buf[5]) * xre) * 0.01;
    return ((1.0 - fx) * (-buf[0]) - fx * buf[1] + (1.0 - fx) * buf[2] + fx * buf[3]) / (buf[6] - buf[4]);
}

// slopes of the GEN columns ks[0..n) at (p, x), bilinear: one location and one validity update for
// all columns; out[i] equals genDerivative(along, ks[i], p, x) bit for bit.
template <class F> inline void genSlopesList(Along along, const int *ks, int n, double p, double x, double *out) {
    if (std::isnan(p) || std::isnan(x)) {
        for (int i = 0; i < n; ++i)
            out[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    for (int i = 0; i < n; ++i)
        out[i] = genSlopeAt<F>(along, ks[i], row, col, xre, p, x);
    double pValid = p, xValid = x;
    if (isOutOfRangeStatus(genErrorFlagUpdate<F>(pValid, xValid, row, col))) {
        int vrow = 0, vcol = 0;
        double vxre = 0.0;
        locateGenCell<F>(pValid, xValid, F::XUGEN, vrow, vcol, vxre);
        for (int i = 0; i < n; ++i)
            out[i] = boundedSlope(out[i], genSlopeAt<F>(along, ks[i], vrow, vcol, vxre, pValid, xValid));
    }
}

template <class F> inline void genSlopesBilinear(Along along, int first, int last, double p, double x, double *value) {
    int ks[F::NGENCOL];
    for (int k = first; k <= last; ++k)
        ks[k - first] = k;
    genSlopesList<F>(along, ks, last - first + 1, p, x, value + first);
}

// the bilinear SAT slope of column k on row (x slopes are 0: the lookup runs along p only).
template <class F> inline double satSlopeOnRow(Along along, int k, int row) {
    if (along == Along::x)
        return 0.0;
    const float *s = &F::SAT[row * F::NXSAT * F::NSATCOL];
    const float *nn = s + F::NXSAT * F::NSATCOL;
    const double s0 = s[0], n0 = nn[0], sk = s[k], nk = nn[k];
    return (nk - sk) / (n0 - s0);
}

// slopes of the SAT columns ks[0..n), bilinear, with one location; equals satDerivative bit for bit.
template <class F> inline void satSlopesList(Along along, const int *ks, int n, double p, double x, double *out) {
    if (std::isnan(p) || std::isnan(x)) {
        for (int i = 0; i < n; ++i)
            out[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    int row = 0, col = 0;
    locateSatCell<F>(p, x, row, col);
    for (int i = 0; i < n; ++i)
        out[i] = satSlopeOnRow<F>(along, ks[i], row);
    double pValid = p, xValid = x;
    if (isOutOfRangeStatus(genErrorFlagUpdate<F>(pValid, xValid, row, col))) {
        const int vrow = satRow<F>(pValid);
        for (int i = 0; i < n; ++i)
            out[i] = boundedSlope(out[i], satSlopeOnRow<F>(along, ks[i], vrow));
    }
}

// The slope of SAT column k at (p, x), p already limited to PSEUDO.
template <class R, class F> double satSlope(Along along, int k, double p, double x) {
    if (Use_bilinear) {
        // The bilinear saturated lookup runs along p only, so it has no x slope.
        if (along == Along::x)
            return 0.0;
        double buf[7];
        fillColumnZeroBuffer<F>(F::SAT, F::NSATCOL, k, p, buf);
        return (buf[2] - buf[0]) / (buf[6] - buf[4]);
    }
    int row = 0, col = 0;
    sat_patch::locateSingle<F>(p, x, row, col);
    const int ks[1] = {k};
    gen_patch::Patch<1> patch;
    sat_patch::buildPatch<F>(F::SAT, F::NSATCOL, F::SAT, F::NSATCOL, ks, row, col, patch);
    const double xOnGrid = x < F::XLSAT ? 0.0 : (x > F::XUSAT ? 1.0 : x);
    double out[1];
    if (along == Along::x)
        gen_patch::evaluate<gen_patch::Eval::slopeX>(patch, p, xOnGrid, out);
    else
        gen_patch::evaluate<gen_patch::Eval::slopeP>(patch, p, xOnGrid, out);
    return out[0];
}

// A state that is not a number has no slope; without this test the cell slope of row 0 or column 0
// would come back as if it were valid.
template <class R, class F> double genDerivative(Along along, int k, double p, double x) {
    if (std::isnan(p) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    double d = Use_bilinear ? genSlopeAt<F>(along, k, row, col, xre, p, x) : genSlope<R, F>(along, k, p, x);
    double pValid = p, xValid = x;
    if (isOutOfRangeStatus(genErrorFlagUpdate<F>(pValid, xValid, row, col)))
        d = boundedSlope(d, genSlope<R, F>(along, k, pValid, xValid));
    return d;
}

// GEN column k along the line of constant p of one solve. The row is found once; the last cell visited keeps
// its corner values and pressure fraction (bilinear) or its patch (bicubic), and its valid x range once asked
// for. value(x) equals genValue(k, p, x) and slopeX(x) genDerivative(Along::x, k, p, x) bit for bit, and
// valueOf(j, x) genValue(j, p, x) for another column. The mode is read once: hosts change it only while no
// call is in flight. Lives on the stack of one solve; nothing is kept between calls.
template <class R, class F> class GenLine {
  public:
    GenLine(int k, double p)
        : k_(k), p_(p), bilinear_(Use_bilinear), accurate_(!bilinear_ && Use_accurate),
          rule_(gen_patch::ruleOf(k, false)), row_(locateGenRow<F>(p)) {}

    // The accurate interpolation is the bicubic patch, bit for bit, off the dome, the cells next to the lines
    // and the first row: there the bicubic cell of the line serves it.
    double value(double x) {
        int col = 0;
        double xre = 0.0;
        if (accurate_ && accurateCell(x))
            return accurateValue(k_, x);
        if (bilinear_) {
            locateGenColumn<F>(x, F::XUGEN, col, xre);
            const Cell &c = bilinearCell(col);
            const double fx = ((100.0 * x - c.v[5]) * xre) * 0.01;
            return bilinearValue(c.v, fx, c.fp);
        }
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        const Cell &c = bicubicCell(col, x);
        double out[1];
        gen_patch::evaluateAt<gen_patch::Eval::value>(c.patch, c.t, x, out);
        return out[0];
    }

    double slopeX(double x) {
        if (std::isnan(p_) || std::isnan(x))
            return std::numeric_limits<double>::quiet_NaN();
        if (accurate_ && accurateCell(x))
            return genDerivative<R, F>(Along::x, k_, p_, x);
        // Off the table's pressure range the validity update moves p: the general form handles that.
        if (!(F::PLGEN <= p_ && p_ <= F::PUGEN))
            return genDerivative<R, F>(Along::x, k_, p_, x);
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        double d;
        Cell *c;
        if (bilinear_) {
            c = &bilinearCell(col);
            const double fp = c->fp;
            d = ((1.0 - fp) * c->v[1] - (1.0 - fp) * c->v[0] - fp * c->v[2] + fp * c->v[3]) * xre;
        } else {
            c = &bicubicCell(col, x);
            double out[1];
            gen_patch::evaluateAt<gen_patch::Eval::slopeX>(c->patch, c->t, x, out);
            d = out[0];
        }
        if (!c->hasRange) {
            genValidRangeAt<F>(p_, row_, col, c->xlowAtP, c->xhighAtP);
            c->hasRange = true;
        }
        double xValid = x;
        if (isOutOfRangeStatus(genErrorFlagUpdateX<F>(p_, xValid, c->xlowAtP, c->xhighAtP)))
            d = boundedSlope(d, genSlope<R, F>(Along::x, k_, p_, xValid));
        return d;
    }

    double valueOf(int k, double x) const {
        int col = 0;
        double xre = 0.0;
        if (accurate_)
            return accurateValue(k, x);
        if (bilinear_) {
            locateGenColumn<F>(x, F::XUGEN, col, xre);
            double buf[7];
            genCornerValues<F>(k, row_, col, buf);
            genCellAxes<F>(row_, col, buf);
            const double fp = (p_ - buf[4]) / (buf[6] - buf[4]);
            const double fx = ((100.0 * x - buf[5]) * xre) * 0.01;
            return bilinearValue(buf, fx, fp);
        }
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        const int ks[1] = {k};
        gen_patch::Patch<1> patch;
        gen_patch::buildPatch<F>(ks, gen_patch::ruleOf(k, false), p_, x, row_, col, patch);
        double out[1];
        gen_patch::evaluate<gen_patch::Eval::value>(patch, p_, x, out);
        return out[0];
    }

  private:
    bool accurateCell(double x) const {
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        return accurate::Lines<F>::own(row_, col);
    }

    // The accurate kernels keep nothing between the states of a line.
    double accurateValue(int k, double x) const {
        int col = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        const int ks[1] = {k};
        double out[1];
        accurate::columnsOnCell<F, gen_patch::Eval::value>(ks, p_, x, row_, col, out);
        return out[0];
    }

    struct Cell {
        int col = -1;
        gen_patch::Shape::Column column = gen_patch::Shape::noColumnMove;
        gen_patch::Shape::Corners corners = gen_patch::Shape::noPair;
        bool hasRange = false;
        double xlowAtP = 0.0, xhighAtP = 0.0;
        double v[7]; // bilinear: the cell buffer
        double fp = 0.0;
        double t = 0.0; // bicubic: the pressure coordinate of the patch
        gen_patch::Patch<1> patch;
    };

    Cell &bilinearCell(int col) {
        if (cell_.col != col) {
            cell_.col = col;
            cell_.hasRange = false;
            genCornerValues<F>(k_, row_, col, cell_.v);
            genCellAxes<F>(row_, col, cell_.v);
            cell_.fp = (p_ - cell_.v[4]) / (cell_.v[6] - cell_.v[4]);
        }
        return cell_;
    }

    // The patch depends on x only through the cut of a cell next to a saturation line.
    Cell &bicubicCell(int col, double x) {
        const gen_patch::Shape shape = gen_patch::shapeOf<F>(rule_, row_, col, p_, x);
        if (cell_.col != col || cell_.column != shape.column || cell_.corners != shape.pairCorners) {
            cell_.col = col;
            cell_.column = shape.column;
            cell_.corners = shape.pairCorners;
            cell_.hasRange = false;
            const int ks[1] = {k_};
            gen_patch::buildPatch<F>(ks, shape, row_, col, cell_.patch);
            cell_.t = (p_ - cell_.patch.pl) / cell_.patch.dp;
        }
        return cell_;
    }

    int k_;
    double p_;
    bool bilinear_, accurate_;
    gen_patch::Rule rule_;
    int row_;
    Cell cell_;
};

// GEN column k along the line of constant x of one search on p. The column is found once; the two cells
// visited last keep their corner values (bilinear) or their patches (bicubic), since a search with a
// forward difference alternates between the cell of its iterate and the cell of the iterate plus the step.
// value(p) equals genValue(k, p, x) bit for bit. The mode is read once, as in GenLine.
template <class F> class GenQualityLine {
  public:
    GenQualityLine(int k, double x)
        : k_(k), x_(x), bilinear_(Use_bilinear), accurate_(!bilinear_ && Use_accurate),
          rule_(gen_patch::ruleOf(k, false)) {
        locateGenColumn<F>(x, bilinear_ ? F::XUGEN : F::XUGEN - F::XINCGEN, col_, xre_);
    }

    double value(double p) {
        const int row = locateGenRow<F>(p);
        // Off the dome, the cells next to the lines and the first row the accurate interpolation is the bicubic
        // patch, bit for bit.
        if (accurate_ && accurate::Lines<F>::own(row, col_)) {
            const int ks[1] = {k_};
            double out[1];
            accurate::columnsOnCell<F, gen_patch::Eval::value>(ks, p, x_, row, col_, out);
            return out[0];
        }
        if (bilinear_) {
            const Cell &c = cell(row, gen_patch::Shape::noRowMove);
            const double fp = (p - c.v[4]) / (c.v[6] - c.v[4]);
            return bilinearValue(c.v, c.fx, fp);
        }
        const gen_patch::Shape shape = gen_patch::shapeOf<F>(rule_, row, col_, p, x_);
        const Cell &c = cell(row, shape.pseudo);
        double out[1];
        gen_patch::evaluate<gen_patch::Eval::value>(c.patch, p, x_, out);
        return out[0];
    }

  private:
    struct Cell {
        int row = -1;
        gen_patch::Shape::Pseudo pseudo = gen_patch::Shape::noRowMove;
        double v[7]; // bilinear: the cell buffer
        double fx = 0.0;
        gen_patch::Patch<1> patch;
    };

    // The patch depends on p only through the row and the pseudo-critical cut of the top cells.
    const Cell &cell(int row, gen_patch::Shape::Pseudo pseudo) {
        for (Cell &c : cells_)
            if (c.row == row && c.pseudo == pseudo)
                return c;
        Cell &c = cells_[next_];
        next_ ^= 1;
        c.row = row;
        c.pseudo = pseudo;
        if (bilinear_) {
            genCornerValues<F>(k_, row, col_, c.v);
            genCellAxes<F>(row, col_, c.v);
            c.fx = ((100.0 * x_ - c.v[5]) * xre_) * 0.01;
        } else {
            const int ks[1] = {k_};
            // Any pressure of the row with this cut gives the shape: x decides the rest.
            gen_patch::Shape shape = gen_patch::shapeOf<F>(rule_, row, col_, 0.0, x_);
            shape.pseudo = pseudo;
            gen_patch::buildPatch<F>(ks, shape, row, col_, c.patch);
        }
        return c;
    }

    int k_;
    double x_;
    bool bilinear_, accurate_;
    gen_patch::Rule rule_;
    int col_ = 0;
    double xre_ = 0.0;
    Cell cells_[2];
    int next_ = 0;
};

template <class R, class F> double satDerivative(Along along, int k, double p, double x) {
    if (std::isnan(p) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    int row = 0, col = 0;
    locateSatCell<F>(p, x, row, col);
    double d = satSlope<R, F>(along, k, p, x);
    // SAT rows address the same pressures as GEN rows, so the GEN validity test applies to them.
    double pValid = p, xValid = x;
    if (isOutOfRangeStatus(genErrorFlagUpdate<F>(pValid, xValid, row, col)))
        d = boundedSlope(d, satSlope<R, F>(along, k, pValid, xValid));
    return d;
}

} // namespace

template <class Fluid> inline double Refrigerant<Fluid>::DxFGenPro_PX(int k, double p, double x) {
    return genDerivative<Refrigerant, Fluid>(Along::x, k, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::DpFGenPro_PX(int k, double p, double x) {
    return genDerivative<Refrigerant, Fluid>(Along::p, k, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::DxFSatPro_PX(int k, double p, double x) {
    return satDerivative<Refrigerant, Fluid>(Along::x, k, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::DpFSatPro_PX(int k, double p, double x) {
    return satDerivative<Refrigerant, Fluid>(Along::p, k, p, x);
}

} // namespace RefrigerantProperties
