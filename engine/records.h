#pragma once
// Property records at (p, x): the cell is located and the fractions computed once per state, then every
// column of the record is interpolated with them, and the validity of the state goes to the status.
// General records use p and x unchanged; saturated and concentration records first evaluate p above
// PSEUDO at PSEUDO, and their record path holds the x fraction to [0, 1].
#include <cmath>

#include "lookup.h"
#include "sat_status.h"

namespace RefrigerantProperties {

namespace {

// Interpolated values of GEN columns first..last at (p, x), indexed by column; returns the status.
template <class R, class F, int first, int last> int genColumnValues(double p, double x, double *value) {
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    if (Use_bilinear) {
        double buf[7], v[4], fx = 0.0, fp = 0.0;
        genSWCorner<F>(row, col, buf);
        genFrac(buf, p, x, xre, fx, fp);
        for (int k = first; k <= last; ++k) {
            genCornerValues<F>(k, row, col, v);
            value[k] = bilinearValue(v, fx, fp);
        }
        return genErrorFlag<F>(p, x, row, col);
    }
    constexpr int n = last - first + 1;
    int ks[n];
    for (int i = 0; i < n; ++i)
        ks[i] = first + i;
    double out[n];
    accurate::inMode<F, gen_patch::Eval::value>(ks, true, p, x, row, col, out);
    for (int i = 0; i < n; ++i)
        value[first + i] = out[i];
    return R::computeGenErrorFlagBicubic(p, x, row, col);
}

enum class Slope { x, p };

// x- or p-derivatives of GEN columns 2 to 13 at (p, x); returns the status of the state.
template <class R, class F> int genColumnSlopes(Slope along, double p, double x, double *value) {
    int row = 0, col = 0;
    double xre = 0.0;
    locateGenCell<F>(p, x, F::XUGEN - F::XINCGEN, row, col, xre);
    if (Use_bilinear) {
        genSlopesBilinear<F>(along == Slope::x ? Along::x : Along::p, 2, 13, p, x, value);
        return genErrorFlag<F>(p, x, row, col);
    }
    constexpr int ks[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    double out[12];
    if (along == Slope::x)
        accurate::inMode<F, gen_patch::Eval::slopeX>(ks, true, p, x, row, col, out);
    else
        accurate::inMode<F, gen_patch::Eval::slopeP>(ks, true, p, x, row, col, out);
    for (int i = 0; i < 12; ++i)
        value[ks[i]] = out[i];
    return R::computeGenErrorFlagBicubic(p, x, row, col);
}

enum class SatEval { value, slopeX, slopeP };

template <int N> bool allFinite(const double (&v)[N]) {
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    return true;
}

// SAT (or, with concentrations, CON) columns first..last at (p, x), indexed by column; p is already
// limited to PSEUDO. Values hold x to [0, 1]; the derivatives are taken at x as it is.
template <class R, class F, bool concentrations, int first, int last>
void satColumns(SatEval eval, double p, double x, double *value) {
    int row = 0, col = 0;
    locateSatCell<F>(p, x, row, col);
    if (Use_bilinear) {
        if (eval == SatEval::value) {
            double buf[7], v[4], fx = 0.0, fp = 0.0;
            satSWCorner<F>(row, col, buf);
            satFrac<F>(buf, p, x, fx, fp);
            for (int k = first; k <= last; ++k) {
                if (concentrations)
                    satCornerValues<F>(F::CON, F::NCONCOL, k, row, col, v);
                else
                    satCornerValues<F>(F::SAT, F::NSATCOL, k, row, col, v);
                value[k] = bilinearValue(v, fx, fp);
            }
        } else {
            int ks[F::NSATCOL];
            for (int k = first; k <= last; ++k)
                ks[k - first] = k;
            satSlopesList<F>(eval == SatEval::slopeX ? Along::x : Along::p, ks, last - first + 1, p, x, value + first);
        }
        return;
    }
    // One stencil for all columns of the state.
    constexpr int n = last - first + 1;
    int ks[n];
    for (int i = 0; i < n; ++i)
        ks[i] = first + i;
    // The record path takes the stencil coordinates from SAT for either table.
    const float *table = concentrations ? F::CON : F::SAT;
    const int width = concentrations ? F::NCONCOL : F::NSATCOL;
    const double xOnGrid = x < F::XLSAT ? 0.0 : (x > F::XUSAT ? 1.0 : x);
    double out[n];
    using gen_patch::Eval;
    if (eval == SatEval::value)
        sat_patch::columns<F, Eval::value>(F::SAT, F::NSATCOL, table, width, ks, row, col, p, xOnGrid, out);
    else if (eval == SatEval::slopeX)
        sat_patch::columns<F, Eval::slopeX>(F::SAT, F::NSATCOL, table, width, ks, row, col, p, x, out);
    else
        sat_patch::columns<F, Eval::slopeP>(F::SAT, F::NSATCOL, table, width, ks, row, col, p, x, out);
    // Far enough out (or at an infinite x) the cubic in x overflows: there the slopes are taken on the
    // grid, at the x the values and the single-column slopes use.
    if (eval != SatEval::value && !std::isnan(x) && !allFinite(out)) {
        if (eval == SatEval::slopeX)
            sat_patch::columns<F, Eval::slopeX>(F::SAT, F::NSATCOL, table, width, ks, row, col, p, xOnGrid, out);
        else
            sat_patch::columns<F, Eval::slopeP>(F::SAT, F::NSATCOL, table, width, ks, row, col, p, xOnGrid, out);
    }
    for (int i = 0; i < n; ++i)
        value[first + i] = out[i];
}

// Saturated record of values or derivatives: p limited to PSEUDO, status from the inputs alone.
template <class R, class F, int first, int last>
int satColumnsWithStatus(SatEval eval, double p, double x, double *value) {
    const int status = saturatedRecordStatus<F>(p, x);
    if (p > F::PSEUDO)
        p = F::PSEUDO;
    satColumns<R, F, false, first, last>(eval, p, x, value);
    return status;
}

inline void copyGeneral(const double *value, GenRefProperties *record) {
    record->T = value[2];
    record->Ts = value[3];
    record->v = value[4];
    record->h = value[5];
    record->s = value[6];
    record->Cp = value[8];
    record->mu = value[9];
    record->lambda = value[10];
    record->CpCv = value[11];
    record->n_is = value[12];
    record->c = value[13];
    record->dTglide = value[7];
}

inline void copySaturated(const double *value, SatRefProperties *record) {
    record->vsl = value[2];
    record->vsv = value[3];
    record->hsl = value[4];
    record->hsv = value[5];
    record->ssl = value[6];
    record->ssv = value[7];
    record->Cpsl = value[8];
    record->Cpsv = value[9];
    record->musl = value[10];
    record->musv = value[11];
    record->lambdasl = value[12];
    record->lambdasv = value[13];
    record->sigma = value[16];
    record->csl = value[14];
    record->csv = value[15];
}

} // namespace

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_px(double p, double x, GenRefProperties *record, int &status) {
    double value[14];
    status = genColumnValues<Refrigerant, Fluid, 2, 13>(p, x, value);
    copyGeneral(value, record);
}

// Always bilinear: the short record serves hosts that want the five thermal values cheaply.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues2_px(double p, double x, GenRefProperties *record, int &status) {
    int row = 0, col = 0;
    double xre = 0.0, buf[7], v[4], fx = 0.0, fp = 0.0, value[7];
    locateGenCell<Fluid>(p, x, Fluid::XUGEN - Fluid::XINCGEN, row, col, xre);
    genSWCorner<Fluid>(row, col, buf);
    genFrac(buf, p, x, xre, fx, fp);
    for (int k = 2; k <= 6; ++k) {
        genCornerValues<Fluid>(k, row, col, v);
        value[k] = bilinearValue(v, fx, fp);
    }
    status = genErrorFlag<Fluid>(p, x, row, col);
    record->T = value[2];
    record->Ts = value[3];
    record->v = value[4];
    record->h = value[5];
    record->s = value[6];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_px(double p, double x, SatRefProperties *record, int &status) {
    double value[17];
    status = satColumnsWithStatus<Refrigerant, Fluid, 2, 16>(SatEval::value, p, x, value);
    copySaturated(value, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenDxValues_px(double p, double x, GenRefProperties *record, int &status) {
    double value[14];
    status = genColumnSlopes<Refrigerant, Fluid>(Slope::x, p, x, value);
    copyGeneral(value, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatDxValues_px(double p, double x, SatRefProperties *record, int &status) {
    double value[17];
    status = satColumnsWithStatus<Refrigerant, Fluid, 2, 16>(SatEval::slopeX, p, x, value);
    copySaturated(value, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenDpValues_px(double p, double x, GenRefProperties *record, int &status) {
    double value[14];
    status = genColumnSlopes<Refrigerant, Fluid>(Slope::p, p, x, value);
    copyGeneral(value, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatDpValues_px(double p, double x, SatRefProperties *record, int &status) {
    double value[17];
    status = satColumnsWithStatus<Refrigerant, Fluid, 2, 16>(SatEval::slopeP, p, x, value);
    copySaturated(value, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenThermalValues_px(double p, double x, GenThermalPro *record, int &status) {
    double value[7];
    status = genColumnValues<Refrigerant, Fluid, 2, 6>(p, x, value);
    record->h = value[5];
    record->s = value[6];
    record->T = value[2];
    record->Ts = value[3];
    record->rho = 1.0 / value[4];
    record->dTsh = record->T - record->Ts;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenTransportValues_px(double p, double x, GenTransportPro *record, int &status) {
    double value[14];
    status = genColumnValues<Refrigerant, Fluid, 7, 13>(p, x, value);
    record->Cp = value[8];
    record->mu = value[9];
    record->lambda = value[10];
    record->CpCv = value[11];
    record->n_is = value[12];
    record->c = value[13];
    record->dTglide = value[7];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatThermalValues_px(double p, double x, SatThermalPro *record, int &status) {
    double value[8];
    status = satColumnsWithStatus<Refrigerant, Fluid, 2, 7>(SatEval::value, p, x, value);
    record->rhosl = 1.0 / value[2];
    record->rhosv = 1.0 / value[3];
    record->hsl = value[4];
    record->hsv = value[5];
    record->ssl = value[6];
    record->ssv = value[7];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatTransportValues_px(double p, double x, SatTransportPro *record, int &status) {
    double value[17];
    status = satColumnsWithStatus<Refrigerant, Fluid, 8, 16>(SatEval::value, p, x, value);
    record->Cpsl = value[8];
    record->Cpsv = value[9];
    record->musl = value[10];
    record->musv = value[11];
    record->lambdasl = value[12];
    record->lambdasv = value[13];
    record->sigma = value[16];
    record->csl = value[14];
    record->csv = value[15];
}

template <class Fluid> void Refrigerant<Fluid>::computeConcentration_px(double p, double x, Concentration *record) {
    static_assert(Fluid::NC <= 20, "Concentration holds at most 20 components per phase");
    if (p > Fluid::PSEUDO)
        p = Fluid::PSEUDO;
    double value[2 + 2 * Fluid::NC];
    satColumns<Refrigerant, Fluid, true, 2, 2 * Fluid::NC + 1>(SatEval::value, p, x, value);
    for (int i = 0; i < Fluid::NC; ++i) {
        record->cliq[i] = value[2 + i];
        record->cvap[i] = value[Fluid::NC + 2 + i];
    }
}

} // namespace RefrigerantProperties
