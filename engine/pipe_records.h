#pragma once
// Compact records for pipe-flow models: the value records interpolate on one located cell (bilinear or
// bicubic), the derivative records and the density derivatives go through the single-column operations.
#include "Refrig.h"
#include "bicubic_patch.h"
#include "lookup.h"
#include "sat_status.h"

namespace RefrigerantProperties {

namespace pipe_detail {

// General-table columns read by the pipe records.
constexpr int kT = 2, kTs = 3, kV = 4, kH = 5, kCp = 8, kMu = 9, kLambda = 10, kHp = 14, kHx = 15, kVp = 16,
              kVx = 17;
// Saturated-table columns of SatRefPropertiesPipe, in field order after the two densities.
constexpr int kVsl = 2, kVsv = 3;
// Position in this list, not column number, is what fillSatPipe reads: entry 2 is column 4 (hsl)
// and entry 10 is column 16 (sigma). The entropy columns 6 and 7 and the sound-speed columns 14
// and 15 are skipped because the record has no field for them.
constexpr int kSatColumns[11] = {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16};

} // namespace pipe_detail

template <class Fluid>
template <int N>
void Refrigerant<Fluid>::interpolateGenColumns(double p, double x, const int (&columns)[N], double* values,
                                               int& status) {
    int row, col;
    double xre;
    computeGenIndex(p, x, row, col, xre);
    if (Use_bilinear) {
        double buf[7], corner[4], fx, fp;
        getGenSWCornerPXValue(row, col, buf);
        computeGenFrac(buf, p, x, xre, fx, fp);
        for (int n = 0; n < N; ++n) {
            getGenGridPointValues(columns[n], row, col, corner);
            values[n] = bilinear(corner, fx, fp);
        }
        status = computeGenErrorFlag(p, x, row, col);
        return;
    }
    double out[N];
    accurate::inMode<Fluid, gen_patch::Eval::value>(columns, true, p, x, row, col, out);
    for (int n = 0; n < N; ++n)
        values[n] = out[n];
    status = computeGenErrorFlagBicubic(p, x, row, col);
}

// Fills T, Ts, density and transport values, plus the density slopes that a model with p and h as
// its independent variables needs: drhodh at constant p and drhodp at constant h.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePH_px(double p, double x, GenRefPropertiesPipeph* record, int& status) {
    using namespace pipe_detail;
    constexpr int columns[8] = {kT, kTs, kV, kCp, kMu, kLambda, kHp, kVp};
    double value[8];
    interpolateGenColumns(p, x, columns, value, status);
    const double rho = 1.0 / value[2];
    record->T = value[0];
    record->Ts = value[1];
    record->rho = rho;
    record->Cp = value[3];
    record->mu = value[4];
    record->lambda = value[5];

    // Away from the saturation lines the x slopes come from differencing the interpolated h and v over half
    // a grid step; near the lines (and for an x that is not a number) from the interpolant's own derivatives,
    // whose kinks a difference across the line would smear.
    constexpr double step = Fluid::XINCGEN;
    double vx, hx, vp, hp;
    // The excluded bands are closed: x from -step to step and from 1 - step to 1 + step take the
    // other branch. With a step of 0.01, x = 0.5 is differenced while 0.995 and 1.01 are not. The
    // bands must stay at least 0.005 wide on either side, or x + 0.005 and x - 0.005 could
    // straddle a saturation line.
    if (x < -step || x > 1.0 + step || (step < x && x < 1.0 - step)) {
        // v and h at each of the two states in one lookup, each equal to its single-column one.
        double east[2], west[2];
        genValuesAtTwo<Refrigerant, Fluid>({kV, kH}, p, 0.005 + x, x - 0.005, east, west);
        // The two states lie 0.01 apart in x, so multiplying by 100 divides by that distance;
        // changing the 0.005 offsets means changing this factor too. Index 0 is v and index 1 is
        // h.
        vx = (east[0] - west[0]) * 100.0;
        hx = (east[1] - west[1]) * 100.0;
        hp = value[6];
        vp = value[7];
    } else {
        // Here all four slopes come from the interpolant, including hp and vp, so that they belong
        // together; the tabulated slope columns in value[6] and value[7] go unused.
        if (Use_bilinear) {
            const int vh[2] = {kV, kH};
            double dx2[2], dp2[2];
            genSlopesList<Fluid>(Along::x, vh, 2, p, x, dx2);
            genSlopesList<Fluid>(Along::p, vh, 2, p, x, dp2);
            vx = dx2[0];
            hx = dx2[1];
            vp = dp2[0];
            hp = dp2[1];
        } else {
            vx = DxFGenPro_PX(kV, p, x);
            hx = DxFGenPro_PX(kH, p, x);
            vp = DpFGenPro_PX(kV, p, x);
            hp = DpFGenPro_PX(kH, p, x);
        }
    }
    // From rho = 1/v follows drho = -rho * rho * dv, and at constant p dv/dh is vx / hx. With rho
    // = 50, vx = 0.02 and hx = 200000 this gives -2500 * 0.02 / 200000 = -0.00025.
    record->drhodh = ((-rho) * rho * vx) / hx;
    // Holding h constant while p changes forces x to move by -hp / hx per unit of p, so the slope
    // of v along that path is vp - (vx / hx) * hp; the factor -rho * rho turns it into a density
    // slope.
    record->drhodp = (vp - (vx / hx) * hp) * (rho * (-rho));
}

// Delivers the slopes of h and v as the table columns hold them, without differencing, and leaves
// the conversion to density slopes to the caller.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipePX_px(double p, double x, GenRefPropertiesPipepx* record, int& status) {
    using namespace pipe_detail;
    constexpr int columns[11] = {kT, kTs, kV, kH, kCp, kMu, kLambda, kHp, kHx, kVp, kVx};
    double value[11];
    interpolateGenColumns(p, x, columns, value, status);
    record->T = value[0];
    record->Ts = value[1];
    record->rho = 1.0 / value[2];
    record->h = value[3];
    record->Cp = value[4];
    record->mu = value[5];
    record->lambda = value[6];
    record->hp = value[7];
    record->hx = value[8];
    record->vp = value[9];
    record->vx = value[10];
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* record, int& status) {
    using namespace pipe_detail;
    constexpr int columns[6] = {kT, kTs, kV, kCp, kMu, kLambda};
    double value[6];
    interpolateGenColumns(p, x, columns, value, status);
    record->T = value[0];
    record->Ts = value[1];
    record->rho = 1.0 / value[2];
    record->Cp = value[3];
    record->mu = value[4];
    record->lambda = value[5];
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* record, int& status) {
    using namespace pipe_detail;
    // The status of the saturated records at the same inputs.
    status = saturatedRecordStatus<Fluid>(p, x);
    if (p > Fluid::PSEUDO)
        p = Fluid::PSEUDO;
    int row, col;
    computeSatIndex(p, x, row, col);
    double value[11];
    if (Use_bilinear) {
        double buf[7], corner[4], fx, fp;
        getSatSWCornerPXValue(row, col, buf);
        computeSatFrac(buf, p, x, fx, fp);
        for (int n = 0; n < 11; ++n) {
            getSatGridPointValues(kSatColumns[n], row, col, corner);
            value[n] = bilinear(corner, fx, fp);
        }
    } else {
        const double xOnGrid = x < Fluid::XLSAT ? 0.0 : (x > Fluid::XUSAT ? 1.0 : x);
        double out[11];
        sat_patch::columns<Fluid, gen_patch::Eval::value>(Fluid::SAT, Fluid::NSATCOL, Fluid::SAT, Fluid::NSATCOL,
                                                          kSatColumns, row, col, p, xOnGrid, out);
        for (int n = 0; n < 11; ++n)
            value[n] = out[n];
    }
    fillSatPipe(record, value, 1.0 / value[0], 1.0 / value[1]);
}

// Shared by values and derivatives. The densities arrive as arguments because they are formed
// differently, 1 / v for a value and -dv / (v * v) for a slope; value[0] and value[1], the volume
// entries, are therefore not read here.
template <class Fluid>
void Refrigerant<Fluid>::fillSatPipe(SatRefPropertiesPipe* record, const double* value, double rhosl, double rhosv) {
    record->rhosl = rhosl;
    record->rhosv = rhosv;
    record->hsl = value[2];
    record->hsv = value[3];
    record->Cpsl = value[4];
    record->Cpsv = value[5];
    record->musl = value[6];
    record->musv = value[7];
    record->lambdasl = value[8];
    record->lambdasv = value[9];
    record->sigma = value[10];
}

// Puts partial derivatives into the fields of the value record: with alongP set, T holds dT/dp at
// constant x, otherwise dT/dx at constant p.
template <class Fluid>
void Refrigerant<Fluid>::fillGenPipeDerivatives(double p, double x, bool alongP, GenRefPropertiesPipev2* record,
                                                int& status) {
    using namespace pipe_detail;
    constexpr int columns[6] = {kT, kTs, kV, kCp, kMu, kLambda};
    double d[6];
    if (Use_bilinear)
        genSlopesList<Fluid>(alongP ? Along::p : Along::x, columns, 6, p, x, d);
    else
        for (int n = 0; n < 6; ++n)
            d[n] = alongP ? DpFGenPro_PX(columns[n], p, x) : DxFGenPro_PX(columns[n], p, x);
    // Hosts read this record's status as "derivatives delivered", never as a validity code.
    status = 1;
    // The slope of 1/v needs v itself as well as its slope. With v = 0.5 and dv = 0.01, the
    // density slope is -0.01 / 0.25 = -0.04.
    const double v = FGenPro_PX(kV, p, x);
    record->T = d[0];
    record->Ts = d[1];
    record->rho = (-d[2]) / (v * v);
    record->Cp = d[3];
    record->mu = d[4];
    record->lambda = d[5];
}

// Saturated counterpart of fillGenPipeDerivatives, with liquid and vapour densities each converted
// using their own volume. d keeps the order of kSatColumns, so d[0] and d[1] are the slopes of vsl
// and vsv.
template <class Fluid>
void Refrigerant<Fluid>::fillSatPipeDerivatives(double p, double x, bool alongP, SatRefPropertiesPipe* record) {
    using namespace pipe_detail;
    double d[11];
    if (Use_bilinear)
        satSlopesList<Fluid>(alongP ? Along::p : Along::x, kSatColumns, 11, p, x, d);
    else
        for (int n = 0; n < 11; ++n)
            d[n] = alongP ? DpFSatPro_PX(kSatColumns[n], p, x) : DxFSatPro_PX(kSatColumns[n], p, x);
    const double vsl = FSatPro_PX(kVsl, p, x);
    const double rhosl = (-d[0]) / (vsl * vsl);
    const double vsv = FSatPro_PX(kVsv, p, x);
    const double rhosv = (-d[1]) / (vsv * vsv);
    fillSatPipe(record, d, rhosl, rhosv);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDpGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* record,
                                                     int& status) {
    fillGenPipeDerivatives(p, x, true, record, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxGenValuesPipev2_px(double p, double x, GenRefPropertiesPipev2* record,
                                                     int& status) {
    fillGenPipeDerivatives(p, x, false, record, status);
}

// The saturated derivative records leave the caller's status as it was (the object interface has always
// done so); the batch interface reports saturatedRecordStatus for them, the status of computeSatDpValues_px
// and computeSatDxValues_px at the same inputs.
template <class Fluid>
void Refrigerant<Fluid>::computeDpSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* record, int&) {
    fillSatPipeDerivatives(p, x, true, record);
}

template <class Fluid>
void Refrigerant<Fluid>::computeDxSatValuesPipe_px(double p, double x, SatRefPropertiesPipe* record, int&) {
    fillSatPipeDerivatives(p, x, false, record);
}

} // namespace RefrigerantProperties
