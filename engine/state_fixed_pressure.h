#pragma once
// The direct road of the state entry at a given pressure (or one a given Ts fixes), for x, T, h, s and v in
// the bilinear and bicubic modes: the cell is found from the row index (state_row_index.h; where it does not
// bracket, by probes along the row's columns at p) and x taken from the cell's line, then closed on the
// cell's own interpolant. The answer's record is the one computeGenValues_px gives at (p, x), bit for bit;
// the lean entry (one field) takes the same x and computes that field alone with the record's arithmetic.
//
// Bicubic, in a cell off the saturation lines: the patch of such a cell does not depend on x, and a
// column's patch does not depend on the columns built with it (bicubic_patch.h). So the patch is built
// once, with the record's columns (or, for one field, with the searched and the wanted column): Newton's
// steps on the searched column's cubic and the record at the answer come from the same patch, and every
// value is the single-property operation's (for the searched column) or the record's (for the others).
//
// Included by state_search.h after its row helpers (RowLine, cellOf, toleranceOf).
#include <cmath>
#include <limits>
#include <type_traits>

#include "state_row_index.h"

// The embedded row index of each data set (state_row_index.h).
extern "C" const unsigned char vuvRowIndexOriginal[] __attribute__((visibility("hidden")));
extern "C" const unsigned char vuvRowIndexCurrent[] __attribute__((visibility("hidden")));
// The embedded row map of each data set (state_row_index.h).
extern "C" const float vuvRowMapOriginal[] __attribute__((visibility("hidden")));
extern "C" const float vuvRowMapCurrent[] __attribute__((visibility("hidden")));

namespace RefrigerantProperties {
namespace state_search {
namespace fixed_pressure {

template <class F> inline const unsigned char *rowIndexOf() {
    if constexpr (std::is_same_v<F, R1233zdCurrent>)
        return vuvRowIndexCurrent;
    else
        return vuvRowIndexOriginal;
}

// GEN column k along row `row` at p: each column's south and north values mixed by the pressure fraction,
// as RowLine mixes them (the rows' pressures are the same in every column).
template <class F> struct ColumnsAtP {
    ColumnsAtP(int k, int row, int pColumn, double p) : k_(k) {
        south_ = &F::GEN[row * F::NXGEN * F::NGENCOL];
        north_ = south_ + F::NXGEN * F::NGENCOL;
        const double p0 = south_[pColumn * F::NGENCOL], p1 = north_[pColumn * F::NGENCOL];
        fp_ = (p - p0) / (p1 - p0);
        gp_ = 1.0 - fp_;
    }
    double mix(int k, int c) const { return south_[c * F::NGENCOL + k] * gp_ + north_[c * F::NGENCOL + k] * fp_; }
    // the pressure fraction, the record path's own (genFrac's operands)
    double fp() const { return fp_; }
    double operator()(int c) const {
        const double va = south_[c * F::NGENCOL + k_], vb = north_[c * F::NGENCOL + k_];
        return va * gp_ + vb * fp_;
    }

  private:
    int k_;
    const float *south_;
    const float *north_;
    double fp_, gp_;
};

template <class F> inline const float *rowMapOf() {
    if constexpr (std::is_same_v<F, R1233zdCurrent>)
        return vuvRowMapCurrent;
    else
        return vuvRowMapOriginal;
}

enum IndexOutcome { found, notFound, reject };

// The cell c of the row at p holding y of indexed quantity q (GEN column k) from the row index: the
// crossing of the row below at the index's step, moved a column or two for the row above and for the rest
// of the step (the lines of the columns the move may reach read at once); va, vb: the cell's columns at p.
// notFound where the move runs too far (the search along the row decides); reject for T next to the row's
// Ts (flat in the dome: the general road tells a flat row from a crossing).
template <class F>
int cellByIndex(int q, int k, int row, double p, double y, double tol, int &c, double &va, double &vb, double &fp) {
    const unsigned char *steps = rowIndexOf<F>() + row_index::offsetOf(q, row, F::NPGEN);
    const int b = row_index::bucketOf(q, y);
    c = steps[b];
    c = c > F::NXGEN - 2 ? F::NXGEN - 2 : c;
    {
        const int lo = c > 0 ? c - 1 : 0, hi = steps[b + 1] + 2 < F::NXGEN ? steps[b + 1] + 2 : F::NXGEN;
        const float *south = &F::GEN[(row * F::NXGEN + lo) * F::NGENCOL], *north = south + F::NXGEN * F::NGENCOL;
        // every line the records touch, the last one too when they do not start on a line
        const long floats = (hi - lo) * F::NGENCOL;
        for (long at = 0; at < floats + 15; at += 16) {
            const long in = at < floats ? at : floats - 1;
            __builtin_prefetch(south + in);
            __builtin_prefetch(north + in);
        }
    }
    const ColumnsAtP<F> line(k, row, c, p);
    fp = line.fp();
    if (q == row_index::iT && !(std::fabs(y - line.mix(3, c)) > 1e3 * tol))
        return reject;
    va = line(c);
    for (int move = 0; !(va <= y); ++move) {
        if (c == 0 || move == 2 || !(y == y))
            return notFound;
        vb = va;
        va = line(--c);
    }
    vb = line(c + 1);
    for (int move = 0; !(y < vb); ++move) {
        if (c + 2 > F::NXGEN - 1 || move == 6)
            return notFound;
        va = vb;
        vb = line(++c + 1);
    }
    return found;
}

// The wanted column of recordColumns: every column of the general record (2..13).
constexpr int kWholeRecord = -1;

template <class F> constexpr bool kRegularColumns = F::NX_SUB_EXTEND == 0 && F::XUGEN_EXTEND == F::XUGEN;

template <class F> inline double columnEdge(int c) { return (100.0 * F::XLGEN + c * (100.0 * F::XINCGEN)) / 100.0; }

// GEN columns 2..13 (wanted kWholeRecord) or column wanted alone at (p, x), as computeGenValues_px computes
// them; returns its status. row: the row of p (locateGenRow), or -1; fpOfRow: genFrac's pressure fraction on
// that row (the rows' pressures are the same in every column), or NaN.
// recordColumns' bilinear road (genColumnValues'), on the row already located.
template <class F>
__attribute__((always_inline)) inline int bilinearRecordColumns(double p, double x, int wanted, double (&value)[14],
                                                                int row, double fpOfRow) {
    int col = 0;
    double xre = 0.0, buf[7], v[4], fx = 0.0, fp = 0.0;
    if (row < 0)
        row = locateGenRow<F>(p);
    locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
    genSWCorner<F>(row, col, buf);
    if (fpOfRow == fpOfRow) {
        fp = fpOfRow;
        fx = (x - buf[5]) * xre;
    } else {
        genFrac(buf, p, x, xre, fx, fp);
    }
    const int first = wanted == kWholeRecord ? 2 : wanted, last = wanted == kWholeRecord ? 13 : wanted;
    for (int k = first; k <= last; ++k) {
        genCornerValues<F>(k, row, col, v);
        value[k] = bilinearValue(v, fx, fp);
    }
    return genErrorFlag<F>(p, x, row, col);
}

template <class F>
int recordColumns(double p, double x, int wanted, double (&value)[14], int row = -1,
                  double fpOfRow = std::numeric_limits<double>::quiet_NaN()) {
    using R = Refrigerant<F>;
    if (Use_bilinear)
        return bilinearRecordColumns<F>(p, x, wanted, value, row, fpOfRow);
    if (wanted == kWholeRecord)
        return genColumnValues<R, F, 2, 13>(p, x, value);
    switch (wanted) {
#define VUV_RECORD_COLUMN(k)                                                                                           \
    case k:                                                                                                            \
        return genColumnValues<R, F, k, k>(p, x, value);
        VUV_RECORD_COLUMN(2)
        VUV_RECORD_COLUMN(3)
        VUV_RECORD_COLUMN(4)
        VUV_RECORD_COLUMN(5)
        VUV_RECORD_COLUMN(6)
        VUV_RECORD_COLUMN(7)
        VUV_RECORD_COLUMN(8)
        VUV_RECORD_COLUMN(9)
        VUV_RECORD_COLUMN(10)
        VUV_RECORD_COLUMN(11)
        VUV_RECORD_COLUMN(12)
#undef VUV_RECORD_COLUMN
    default:
        return genColumnValues<R, F, 13, 13>(p, x, value);
    }
}

namespace patch_road {

using gen_patch::kLanesOf;

template <class V> inline double lane(const V &v, int l) {
    if constexpr (std::is_same_v<V, double>)
        return v;
    else
        return v[l];
}

// Outcome of the close on one cell's patch.
enum Close { closed, leftCell, failed };

// Newton's steps on the cubic of column ks[at] of the patch of cell (row, col) at p from x; on closed, x
// gives y back within ftol and out holds every column of ks at x (element g, lane l: ks[g * lanes + l]).
template <class F, class V, int G>
__attribute__((always_inline)) inline Close closeOnCell(const int (&ks)[G * kLanesOf<V>], int at, int row, int col,
                                                        double p, double y, double ftol, double &x, V (&out)[G]) {
    constexpr int L = kLanesOf<V>;
    gen_patch::Patch<G, V> patch;
    gen_patch::buildPatch<F>(ks, gen_patch::Rule::none, p, x, row, col, patch);
    const double t = (p - patch.pl) / patch.dp;
    const int g = at / L, l = at % L;
    gen_patch::evaluateAt<gen_patch::Eval::value>(patch, t, x, out);
    double f = lane(out[g], l) - y;
    for (int it = 0; it < 8 && !(std::fabs(f) <= ftol); ++it) {
        V slope[G];
        gen_patch::evaluateAt<gen_patch::Eval::slopeX>(patch, t, x, slope);
        const double d = lane(slope[g], l);
        if (!(d > 0.0))
            return failed;
        const double xn = x - f / d;
        if (!(xn > F::XLGEN && xn < F::XUGEN))
            return failed;
        x = xn;
        int c = 0;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, c, xre);
        if (c != col)
            return leftCell;
        gen_patch::evaluateAt<gen_patch::Eval::value>(patch, t, x, out);
        f = lane(out[g], l) - y;
    }
    return std::fabs(f) <= ftol ? closed : failed;
}

// The record's columns 2..13 in the groups of gen_patch::columnsOnCell for lanes of V, and the position of
// column k among them.
template <class V> struct RecordGroups {
    static constexpr int L = kLanesOf<V>;
    static constexpr int G = gen_patch::kGroups<12, L>;
    int ks[G * L];
    int at;
    explicit RecordGroups(int k) {
        constexpr int all[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        if constexpr (L == 1) {
            for (int i = 0; i < 12; ++i)
                ks[i] = all[i];
        } else {
            gen_patch::toGroups<L>(all, ks);
        }
        at = 0;
        while (ks[at] != k)
            ++at;
    }
};

// The close on cells off the saturation lines from x, moving on to the next cell (twice at most) when a
// step leaves it; with the record's columns (wanted kWholeRecord) or column wanted, into value.
template <class F, class V>
__attribute__((always_inline)) inline bool closeOnPatches(int k, int wanted, int row, int col, double p, double y,
                                                          double ftol, double &x, double (&value)[14]) {
    for (int cell = 0; cell < 3; ++cell) {
        if (!gen_patch::Cuts<F>::regular(col))
            return false;
        Close outcome = failed;
        if (wanted == kWholeRecord) {
            const RecordGroups<V> groups(k);
            V out[RecordGroups<V>::G];
            outcome = closeOnCell<F, V, RecordGroups<V>::G>(groups.ks, groups.at, row, col, p, y, ftol, x, out);
            if (outcome == closed) {
                double all[12];
                gen_patch::fromGroups<12>(out, all);
                for (int i = 0; i < 12; ++i)
                    value[2 + i] = all[i];
            }
        } else {
            const int ks[2] = {k, wanted};
            double out[2];
            outcome = closeOnCell<F, double, 2>(ks, 0, row, col, p, y, ftol, x, out);
            if (outcome == closed)
                value[wanted] = out[1];
        }
        if (outcome == closed)
            return true;
        if (outcome == failed)
            return false;
        double xre = 0.0;
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
    }
    return false;
}

template <class F>
__attribute__((target("avx512f"), noinline, flatten)) bool
closeEight(int k, int wanted, int row, int col, double p, double y, double ftol, double &x, double (&value)[14]) {
    return closeOnPatches<F, gen_patch::Lanes8>(k, wanted, row, col, p, y, ftol, x, value);
}
template <class F>
__attribute__((target("avx2"), noinline, flatten)) bool
closeFour(int k, int wanted, int row, int col, double p, double y, double ftol, double &x, double (&value)[14]) {
    return closeOnPatches<F, gen_patch::Lanes4>(k, wanted, row, col, p, y, ftol, x, value);
}
template <class F>
__attribute__((noinline)) bool closeScalar(int k, int wanted, int row, int col, double p, double y, double ftol,
                                           double &x, double (&value)[14]) {
    return closeOnPatches<F, double>(k, wanted, row, col, p, y, ftol, x, value);
}

// The lanes the record takes on this processor (gen_patch::columnsOnCell's choice for twelve columns).
template <class F>
inline bool close(int k, int wanted, int row, int col, double p, double y, double ftol, double &x,
                  double (&value)[14]) {
    if (wanted != kWholeRecord)
        return closeScalar<F>(k, wanted, row, col, p, y, ftol, x, value);
    if (gen_patch::eightLanes())
        return closeEight<F>(k, wanted, row, col, p, y, ftol, x, value);
    if (gen_patch::wideLanes())
        return closeFour<F>(k, wanted, row, col, p, y, ftol, x, value);
    return closeScalar<F>(k, wanted, row, col, p, y, ftol, x, value);
}

} // namespace patch_road

constexpr int kAnswered = 1, kNotSure = 0, kGeneralSteps = -1;

// locate's road for T in bilinear mode, straight and short (it is the one users take most): the cell's loads
// are issued from the map's guess before anything else depends on them, the three cells around the guess
// are told apart with their lines already read, and the wanted column's corners are read at the found cell
// while x is divided out (the record's own cell, but for the rare x that rounds onto the next column).
// kAnswered (status written), kNotSure (locate's false: T in the dome's band), or kGeneralSteps where the
// guess does not bracket y (locate's general steps then decide).
template <class F>
__attribute__((noinline)) int bilinearTemperatureRoad(double p, double y, int wanted, double &x, double (&value)[14],
                                                      int &status) {
    namespace ri = row_index;
    const double tl = ri::pieceVariable(0, y), tv = ri::pieceVariable(1, y), tl2 = tl * tl, tv2 = tv * tv;
    const int row = locateGenRow<F>(p);
    const float *m = rowMapOf<F>() + row * ri::kMapFloats;
    // both pieces' columns at once, then the piece from the row's own Ts (a y between the two rows' Ts is next
    // to the line: the steps decide)
    const double ul = ri::mapColumnAt(m + ri::kMapPiece, tl, tl2);
    const double uv = ri::mapColumnAt(m + ri::kMapPiece + ri::kPieceFloats, tv, tv2);
    const bool liquid = y < m[ri::kMapTs];
    const int lo = liquid ? 0 : ri::kVapourLineOf<F>, hi = liquid ? ri::kLiquidLineOf<F> - 1 : F::NXGEN - 2;
    const double u = liquid ? ul : uv;
    const int guess = u >= lo + 1 ? (u < hi - 1 ? static_cast<int>(u) : hi - 1) : lo + 1;
    const float *south = &F::GEN[(row * F::NXGEN + guess - 1) * F::NGENCOL + 2];
    const float *north = south + F::NXGEN * F::NGENCOL;
    // the validity rows of the record's status in flight with the cell's lines
    __builtin_prefetch(&F::ERR[row * F::NERRCOL]);
    __builtin_prefetch(&F::ERR[(row + 1) * F::NERRCOL]);
    const double s0 = south[0], s1 = south[F::NGENCOL], s2 = south[2 * F::NGENCOL], s3 = south[3 * F::NGENCOL];
    const double n0 = north[0], n1 = north[F::NGENCOL], n2 = north[2 * F::NGENCOL], n3 = north[3 * F::NGENCOL];
    // cellByIndex's pressure fraction and Ts at p (ColumnsAtP's arithmetic on the same floats)
    const double p0 = m[ri::kMapP], p1 = m[ri::kMapP + 1];
    const double fp = (p - p0) / (p1 - p0), gp = 1.0 - fp;
    const double ts = static_cast<double>(m[ri::kMapTs]) * gp + static_cast<double>(m[ri::kMapTs + 1]) * fp;
    // toleranceOf(qT, y) without fmax's call: the same value for every y, NaN included
    const double rel = 1e-9 * std::fabs(y), tol = rel > 1e-6 ? rel : 1e-6;
    if (!(std::fabs(y - ts) > 1e3 * tol))
        return kNotSure;
    const double v0 = s0 * gp + n0 * fp, v1 = s1 * gp + n1 * fp, v2 = s2 * gp + n2 * fp, v3 = s3 * gp + n3 * fp;
    int c = guess;
    double va = v1, vb = v2;
    if (y < v1) {
        c = guess - 1;
        va = v0;
        vb = v1;
    } else if (y >= v2) {
        c = guess + 1;
        va = v2;
        vb = v3;
    }
    if (!(va <= y && y < vb) || (y < ts) != liquid)
        return kGeneralSteps;
    if (wanted == kWholeRecord) {
        x = columnEdge<F>(c) + limit((y - va) / (vb - va), 0.0, 1.0) * F::XINCGEN;
        status = bilinearRecordColumns<F>(p, x, wanted, value, row, fp);
        return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition ? kAnswered : kNotSure;
    }
    // bilinearRecordColumns at cell c, its loads ahead of x
    const float *sw = &F::GEN[(row * F::NXGEN + c) * F::NGENCOL], *nw = sw + F::NXGEN * F::NGENCOL;
    double corners[4] = {sw[wanted], sw[F::NGENCOL + wanted], nw[wanted], nw[F::NGENCOL + wanted]};
    const double xw = sw[1];
    x = columnEdge<F>(c) + limit((y - va) / (vb - va), 0.0, 1.0) * F::XINCGEN;
    int col = 0;
    double xre = 0.0;
    locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
    if (col == c) {
        value[wanted] = bilinearValue(corners, (x - xw) * xre, fp);
        status = genErrorFlag<F>(p, x, row, col);
    } else {
        status = bilinearRecordColumns<F>(p, x, wanted, value, row, fp);
    }
    return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition ? kAnswered : kNotSure;
}

// locate's road for s and v in bilinear mode, the T road's twin on the map's s or v block: the piece from the
// row's line values, the guess from the piece's cubic (in the dome, linear between the lines), the three cells
// around it told apart with their lines read at once. kAnswered (status written), kNotSure (an answer outside
// the valid region), or kGeneralSteps where the guess does not bracket y.
template <class F>
__attribute__((noinline)) int bilinearLineRoad(int block, int k, double p, double y, int wanted, double &x,
                                               double (&value)[14], int &status) {
    namespace ri = row_index;
    const double axis = ri::lineAxis(block, y);
    const double tl = ri::lineVariable(block, 0, axis), tv = ri::lineVariable(block, 1, axis), tl2 = tl * tl,
                 tv2 = tv * tv;
    const int row = locateGenRow<F>(p);
    const float *m = rowMapOf<F>() + ri::mapLineOf(block, row, F::NPGEN);
    const double p0 = m[ri::kMapP], p1 = m[ri::kMapP + 1];
    const double fp = (p - p0) / (p1 - p0), gp = 1.0 - fp;
    const double ul = ri::mapColumnAt(m + ri::kLinePiece, tl, tl2);
    const double uv = ri::mapColumnAt(m + ri::kLinePiece + ri::kPieceFloats, tv, tv2);
    // the piece from the row's own line values (a y between two rows' values is next to the line: the
    // cells around the guess or the steps decide)
    const double ud = ri::domeColumnOf<F>(y, m[ri::kMapLiquidLine], m[ri::kMapDomeScale]);
    constexpr int liquidLine = ri::kLiquidLineOf<F>, vapourLine = ri::kVapourLineOf<F>;
    int lo = 0, hi = liquidLine - 1;
    double u = ul;
    if (!(y < m[ri::kMapLiquidLine])) {
        const bool dome = y < m[ri::kMapVapourLine];
        lo = dome ? liquidLine : vapourLine;
        hi = dome ? vapourLine - 1 : F::NXGEN - 2;
        u = dome ? ud : uv;
    }
    const int guess = u >= lo + 1 ? (u < hi - 1 ? static_cast<int>(u) : hi - 1) : lo + 1;
    const float *south = &F::GEN[(row * F::NXGEN + guess - 1) * F::NGENCOL + k];
    const float *north = south + F::NXGEN * F::NGENCOL;
    __builtin_prefetch(&F::ERR[row * F::NERRCOL]);
    __builtin_prefetch(&F::ERR[(row + 1) * F::NERRCOL]);
    const double s0 = south[0], s1 = south[F::NGENCOL], s2 = south[2 * F::NGENCOL], s3 = south[3 * F::NGENCOL];
    const double n0 = north[0], n1 = north[F::NGENCOL], n2 = north[2 * F::NGENCOL], n3 = north[3 * F::NGENCOL];
    const double v0 = s0 * gp + n0 * fp, v1 = s1 * gp + n1 * fp, v2 = s2 * gp + n2 * fp, v3 = s3 * gp + n3 * fp;
    int c = guess;
    double va = v1, vb = v2;
    if (y < v1) {
        c = guess - 1;
        va = v0;
        vb = v1;
    } else if (y >= v2) {
        c = guess + 1;
        va = v2;
        vb = v3;
    }
    if (!(va <= y && y < vb))
        return kGeneralSteps;
    if (wanted == kWholeRecord) {
        x = columnEdge<F>(c) + limit((y - va) / (vb - va), 0.0, 1.0) * F::XINCGEN;
        status = bilinearRecordColumns<F>(p, x, wanted, value, row, fp);
        return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition ? kAnswered : kNotSure;
    }
    // as the T road: the wanted column's corners read at cell c while x is divided out
    const float *sw = &F::GEN[(row * F::NXGEN + c) * F::NGENCOL], *nw = sw + F::NXGEN * F::NGENCOL;
    double corners[4] = {sw[wanted], sw[F::NGENCOL + wanted], nw[wanted], nw[F::NGENCOL + wanted]};
    const double xw = sw[1];
    x = columnEdge<F>(c) + limit((y - va) / (vb - va), 0.0, 1.0) * F::XINCGEN;
    int col = 0;
    double xre = 0.0;
    locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
    if (col == c) {
        value[wanted] = bilinearValue(corners, (x - xw) * xre, fp);
        status = genErrorFlag<F>(p, x, row, col);
    } else {
        status = bilinearRecordColumns<F>(p, x, wanted, value, row, fp);
    }
    return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition ? kAnswered : kNotSure;
}

// The row r whose saturation temperature (the same in every column of a row) is at most Ts with the next
// row's above it: an interpolation search in 1/Ts, in which ln p, and so the row, runs nearly linearly, with a
// bisection after any step that fails to halve the bracket. False outside the rows' temperatures.
template <class F> bool rowOfTs(double Ts, int &r) {
    auto inverseTs = [](int row) { return 1.0 / static_cast<double>(F::GEN[row * F::NXGEN * F::NGENCOL + 3]); };
    int lo = 0, hi = F::NPGEN - 1;
    double ulo = inverseTs(lo), uhi = inverseTs(hi);
    const double u = 1.0 / Ts;
    if (!(u <= ulo && u > uhi))
        return false;
    bool bisect = false;
    while (hi - lo > 1) {
        const int width = hi - lo;
        int m = (lo + hi) / 2;
        if (!bisect) {
            m = lo + static_cast<int>((ulo - u) / (ulo - uhi) * width);
            m = m <= lo ? lo + 1 : (m >= hi ? hi - 1 : m);
        }
        const double um = inverseTs(m);
        if (um >= u) {
            lo = m;
            ulo = um;
        } else {
            hi = m;
            uhi = um;
        }
        bisect = !bisect && 2 * (hi - lo) > width;
    }
    r = lo;
    return true;
}

// Whether the road is taken: p given as an input, or fixed by a given Ts (pressureInput qP for either), inside
// the tables, with x, T, h, s or v, in the bilinear or the bicubic mode.
template <class F> inline bool applies(int pressureInput, double p, int q) {
    return kRegularColumns<F> && pressureInput == qP && (Use_bilinear || !Use_accurate) &&
           (p >= F::PLGEN && p < F::PUGEN) && (q == qX || q == qT || q == qH || q == qS || q == qV);
}

// Secant steps on lookup(x) = y from x, starting from the cell line's slope: true with |lookup(x) - y| <= ftol
// within eight steps that stay inside the row.
template <class F, class Lookup> bool secantSteps(Lookup &lookup, double y, double ftol, double slope, double &x) {
    double f = lookup(x) - y;
    double xPrev = x, fPrev = f;
    for (int it = 0; it < 8 && std::fabs(f) > ftol; ++it) {
        const double xn = x - f / slope;
        if (!(xn > F::XLGEN && xn < F::XUGEN))
            return false;
        xPrev = x;
        fPrev = f;
        x = xn;
        f = lookup(x) - y;
        if (x != xPrev && f != fPrev) {
            const double secant = (f - fPrev) / (x - xPrev);
            if (secant > 0.0)
                slope = secant;
        }
    }
    return std::fabs(f) <= ftol;
}

// x on the row at p (PLGEN <= p < PUGEN) with quantity q (x, T, h, s or v) equal to y, and the record's
// columns there (wanted kWholeRecord: 2..13, else column wanted alone) with their status (0 or 501).
// False wherever the road is not sure: the dome of T, the row's ends, a step that leaves the row, an answer
// outside the valid region; the general road then decides.
template <class F>
bool locateBySteps(double p, int q, double y, int wanted, double &x, double (&value)[14], int &status) {
    const double tol = toleranceOf(q, y), ftol = kAim * tol;
    x = y;
    if (q == qX) {
        status = recordColumns<F>(p, x, wanted, value);
        return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    }
    const int row = locateGenRow<F>(p), k = tableColumnOf(q);
    int c = 0;
    double va = 0.0, vb = 0.0, fpOfRow = std::numeric_limits<double>::quiet_NaN();
    // the validity bounds of the row, read by the record's status: in flight while the cell is found
    __builtin_prefetch(&F::ERR[row * F::NERRCOL]);
    __builtin_prefetch(&F::ERR[(row + 1) * F::NERRCOL]);
    const int indexed = q == qT ? row_index::iT : q == qS ? row_index::iS : q == qV ? row_index::iV : row_index::iH;
    const int byIndex = cellByIndex<F>(indexed, k, row, p, y, tol, c, va, vb, fpOfRow);
    if (byIndex == reject)
        return false;
    if (byIndex == notFound) {
        const RowLine<F> column(q, p); // q is not dTsh here
        // Each column read is two cache lines (south and north row) missed at random states: only the
        // ones that bound the piece holding y are read.
        int lo = 0, hi = F::NXGEN - 1;
        double vlo = 0.0, vhi = 0.0;
        if (q == qT) {
            // T is flat in the dome: between the lines the general road tells a flat row from a crossing.
            // Ts of the row from an end column's record (the cache lines of its T): T is Ts at the lines,
            // so Ts bounds the liquid or the vapour piece for the probes (the steps below correct any cell
            // it misplaces).
            vlo = column(lo);
            const double ts = column.mix(3, 0);
            const double band = 1e3 * tol;
            if (std::fabs(y - ts) <= band || !(y == y))
                return false;
            if (y < ts) {
                hi = kLiquidLine<F>;
                vhi = ts;
            } else {
                lo = kVapourLine<F>;
                vlo = ts;
                vhi = column(hi);
            }
        } else if (q == qH) {
            // linear in x along the whole row (x is the enthalpy's quality): the first probe is its cell
            vlo = column(lo);
            vhi = column(hi);
        } else {
            // s and v change slope at the lines and are linear in x between them: the piece first
            const double vl = column(kLiquidLine<F>);
            if (y < vl) {
                hi = kLiquidLine<F>;
                vhi = vl;
                vlo = column(lo);
            } else {
                const double vv = column(kVapourLine<F>);
                if (y < vv) {
                    lo = kLiquidLine<F>;
                    vlo = vl;
                    hi = kVapourLine<F>;
                    vhi = vv;
                } else {
                    lo = kVapourLine<F>;
                    vlo = vv;
                    vhi = column(hi);
                }
            }
        }
        if (!(y >= vlo && y < vhi))
            return false;
        c = cellOf(column, y, lo, vlo, hi, vhi);
        va = column(c);
        vb = column(c + 1);
    }
    if (!(vb > va))
        return false;
    const double x0 = columnEdge<F>(c);
    x = x0 + limit((y - va) / (vb - va), 0.0, 1.0) * F::XINCGEN;
    if (Use_bilinear) {
        // With y between the cell's columns at p the cell's line is the lookup (the same fraction of p, the
        // same corners), continuous into the neighbour cells: x gives y back to rounding without a look.
        if (!(va <= y && y <= vb)) {
            const int ks[1] = {k};
            const double slope = (vb - va) * F::XINCGEN_RE;
            auto lookup = [&](double xi) {
                int col = 0;
                double xre = 0.0, out[1];
                locateGenColumn<F>(xi, F::XUGEN, col, xre);
                genBilinearOnCell<F>(ks, row, col, xre, p, xi, out);
                return out[0];
            };
            if (!secantSteps<F>(lookup, y, ftol, slope, x))
                return false;
        }
        status = recordColumns<F>(p, x, wanted, value, row, fpOfRow);
        return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    }
    int col = 0;
    double xre = 0.0;
    locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
    const double xStart = x;
    if (patch_road::close<F>(k, wanted, row, col, p, y, ftol, x, value)) {
        locateGenColumn<F>(x, F::XUGEN - F::XINCGEN, col, xre);
        status = Refrigerant<F>::computeGenErrorFlagBicubic(p, x, row, col);
        return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
    }
    // Next to a saturation line: secant steps through the single-column lookup, each cell's patch built once
    // for all steps inside it (the patch depends on x there only through the cut of the line).
    x = xStart;
    const gen_patch::Rule rule = gen_patch::ruleOf(k, false);
    const int ks[1] = {k};
    gen_patch::Patch<1> patch;
    int patchCol = -1;
    gen_patch::Shape::Column patchColumn = gen_patch::Shape::noColumnMove;
    gen_patch::Shape::Corners patchCorners = gen_patch::Shape::noPair;
    double t = 0.0;
    auto lookup = [&](double xi) {
        int cl = 0;
        double xr = 0.0;
        locateGenColumn<F>(xi, F::XUGEN - F::XINCGEN, cl, xr);
        const gen_patch::Shape shape = gen_patch::shapeOf<F>(rule, row, cl, p, xi);
        if (cl != patchCol || shape.column != patchColumn || shape.pairCorners != patchCorners) {
            patchCol = cl;
            patchColumn = shape.column;
            patchCorners = shape.pairCorners;
            gen_patch::buildPatch<F>(ks, shape, row, cl, patch);
            t = (p - patch.pl) / patch.dp;
        }
        double out[1];
        gen_patch::evaluateAt<gen_patch::Eval::value>(patch, t, xi, out);
        return out[0];
    };
    if (!secantSteps<F>(lookup, y, ftol, (vb - va) * F::XINCGEN_RE, x))
        return false;
    status = recordColumns<F>(p, x, wanted, value);
    return status == 0 || status == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition;
}

// locate: T, s and v in bilinear mode take their straight roads first, without the steps' frame.
template <class F>
__attribute__((always_inline)) inline bool locate(double p, int q, double y, int wanted, double &x, double (&value)[14],
                                                  int &status) {
    if (q == qT && Use_bilinear) {
        const int road = bilinearTemperatureRoad<F>(p, y, wanted, x, value, status);
        if (road != kGeneralSteps)
            return road == kAnswered;
    }
    if ((q == qS || q == qV) && Use_bilinear) {
        const int road =
            q == qS ? bilinearLineRoad<F>(row_index::kMapOfS, tableColumnOf(qS), p, y, wanted, x, value, status)
                    : bilinearLineRoad<F>(row_index::kMapOfV, tableColumnOf(qV), p, y, wanted, x, value, status);
        if (road != kGeneralSteps)
            return road == kAnswered;
    }
    return locateBySteps<F>(p, q, y, wanted, x, value, status);
}

} // namespace fixed_pressure
} // namespace state_search
} // namespace RefrigerantProperties
