#pragma once
// Single-property accessors at (p, x): each is one lookup of a table column, a partial derivative of one,
// or a short composition of lookups. None limits p or x for GEN (outside the table they extrapolate);
// the saturated-phase ones evaluate every p above PSEUDO at PSEUDO. None reports a status.
#include "Refrig.h"

namespace RefrigerantProperties {

// ---- general-table values ----

template <class Fluid> double Refrigerant<Fluid>::T_px(double p, double x) const {
    return FGenPro_PX(2, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::Ts_px(double p, double x) const {
    return FGenPro_PX(3, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dTsh_px(double p, double x) const {
    return FGenPro_PX(2, p, x) - FGenPro_PX(3, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::h_px(double p, double x) const {
    return FGenPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::rho_px(double p, double x) const {
    return rho_px2(p, x);
}

template <class Fluid> double Refrigerant<Fluid>::s_px(double p, double x) const {
    return FGenPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::Cp_px(double p, double x) const {
    return FGenPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::lambda_px(double p, double x) const {
    return FGenPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::mu_px(double p, double x) const {
    return FGenPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::nu_px(double p, double x) const {
    return FGenPro_PX(9, p, x) * FGenPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::Pr_px(double p, double x) const {
    return (FGenPro_PX(8, p, x) * FGenPro_PX(9, p, x)) / FGenPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::CpCv_px(double p, double x) const {
    return FGenPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::n_is_px(double p, double x) const {
    return FGenPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::c_px(double p, double x) const {
    return FGenPro_PX(13, p, x);
}

// The glide is read in the middle of the dome.
template <class Fluid> double Refrigerant<Fluid>::dTglide_p(double p) const { return FGenPro_PX(7, p, 0.5); }

template <class Fluid> double Refrigerant<Fluid>::v_px(double p, double x) const {
    return FGenPro_PX(4, p, x);
}

// ---- derivatives of general-table columns ----

template <class Fluid> double Refrigerant<Fluid>::dTdx_px(double p, double x) const {
    return DxFGenPro_PX(2, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dTdp_px(double p, double x) const {
    return DpFGenPro_PX(2, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dTsdx_px(double p, double x) const {
    return DxFGenPro_PX(3, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dTsdp_px(double p, double x) const {
    return DpFGenPro_PX(3, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpdx_px(double p, double x) const {
    return DxFGenPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpdp_px(double p, double x) const {
    return DpFGenPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhdx_px(double p, double x) const {
    return DxFGenPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhdp_px(double p, double x) const {
    return DpFGenPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dsdx_px(double p, double x) const {
    return DxFGenPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dsdp_px(double p, double x) const {
    return DpFGenPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmudx_px(double p, double x) const {
    return DxFGenPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmudp_px(double p, double x) const {
    return DpFGenPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdadx_px(double p, double x) const {
    return DxFGenPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdadp_px(double p, double x) const {
    return DpFGenPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpCvdx_px(double p, double x) const {
    return DxFGenPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpCvdp_px(double p, double x) const {
    return DpFGenPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcdx_px(double p, double x) const {
    return DxFGenPro_PX(13, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcdp_px(double p, double x) const {
    return DpFGenPro_PX(13, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dn_isdx_px(double p, double x) const {
    return DxFGenPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dn_isdp_px(double p, double x) const {
    return DpFGenPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::ddTglidedx_px(double p, double x) const {
    return DxFGenPro_PX(7, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::ddTglidedp_px(double p, double x) const {
    return DpFGenPro_PX(7, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dvpdx_px(double p, double x) const {
    return DxFGenPro_PX(16, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dvpdp_px(double p, double x) const {
    return DpFGenPro_PX(16, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dvxdx_px(double p, double x) const {
    return DxFGenPro_PX(17, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dvxdp_px(double p, double x) const {
    return DpFGenPro_PX(17, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhpdx_px(double p, double x) const {
    return DxFGenPro_PX(14, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhpdp_px(double p, double x) const {
    return DpFGenPro_PX(14, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhxdx_px(double p, double x) const {
    return DxFGenPro_PX(15, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhxdp_px(double p, double x) const {
    return DpFGenPro_PX(15, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::drhodx2_px(double p, double x) const {
    const double v = FGenPro_PX(4, p, x);
    return -DxFGenPro_PX(4, p, x) / v / v;
}

template <class Fluid> double Refrigerant<Fluid>::drhodp2_px(double p, double x) const {
    const double v = FGenPro_PX(4, p, x);
    return -DpFGenPro_PX(4, p, x) / v / v;
}

// ---- saturated phases ----

template <class Fluid> double Refrigerant<Fluid>::hsl_px(double p, double x) const {
    return FSatPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhsldx_px(double p, double x) const {
    return DxFSatPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhsldp_px(double p, double x) const {
    return DpFSatPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::hsv_px(double p, double x) const {
    return FSatPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhsvdx_px(double p, double x) const {
    return DxFSatPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dhsvdp_px(double p, double x) const {
    return DpFSatPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::ssl_px(double p, double x) const {
    return FSatPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dssldx_px(double p, double x) const {
    return DxFSatPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dssldp_px(double p, double x) const {
    return DpFSatPro_PX(6, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::ssv_px(double p, double x) const {
    return FSatPro_PX(7, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dssvdx_px(double p, double x) const {
    return DxFSatPro_PX(7, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dssvdp_px(double p, double x) const {
    return DpFSatPro_PX(7, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::Cpsl_px(double p, double x) const {
    return FSatPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpsldx_px(double p, double x) const {
    return DxFSatPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpsldp_px(double p, double x) const {
    return DpFSatPro_PX(8, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::Cpsv_px(double p, double x) const {
    return FSatPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpsvdx_px(double p, double x) const {
    return DxFSatPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dCpsvdp_px(double p, double x) const {
    return DpFSatPro_PX(9, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::musl_px(double p, double x) const {
    return FSatPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmusldx_px(double p, double x) const {
    return DxFSatPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmusldp_px(double p, double x) const {
    return DpFSatPro_PX(10, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::musv_px(double p, double x) const {
    return FSatPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmusvdx_px(double p, double x) const {
    return DxFSatPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dmusvdp_px(double p, double x) const {
    return DpFSatPro_PX(11, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::lambdasl_px(double p, double x) const {
    return FSatPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdasldx_px(double p, double x) const {
    return DxFSatPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdasldp_px(double p, double x) const {
    return DpFSatPro_PX(12, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::lambdasv_px(double p, double x) const {
    return FSatPro_PX(13, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdasvdx_px(double p, double x) const {
    return DxFSatPro_PX(13, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dlambdasvdp_px(double p, double x) const {
    return DpFSatPro_PX(13, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::csl_px(double p, double x) const {
    return FSatPro_PX(14, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcsldx_px(double p, double x) const {
    return DxFSatPro_PX(14, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcsldp_px(double p, double x) const {
    return DpFSatPro_PX(14, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::csv_px(double p, double x) const {
    return FSatPro_PX(15, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcsvdx_px(double p, double x) const {
    return DxFSatPro_PX(15, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dcsvdp_px(double p, double x) const {
    return DpFSatPro_PX(15, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::sigma_px(double p, double x) const {
    return FSatPro_PX(16, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dsigmadx_px(double p, double x) const {
    return DxFSatPro_PX(16, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::dsigmadp_px(double p, double x) const {
    return DpFSatPro_PX(16, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::rhosl_px(double p, double x) const {
    return 1.0 / FSatPro_PX(2, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::rhosv_px(double p, double x) const {
    return 1.0 / FSatPro_PX(3, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::drhosldx_px(double p, double x) const {
    const double v = FSatPro_PX(2, p, x);
    return -DxFSatPro_PX(2, p, x) / v / v;
}

template <class Fluid> double Refrigerant<Fluid>::drhosldp_px(double p, double x) const {
    const double v = FSatPro_PX(2, p, x);
    return -DpFSatPro_PX(2, p, x) / v / v;
}

template <class Fluid> double Refrigerant<Fluid>::drhosvdx_px(double p, double x) const {
    const double v = FSatPro_PX(3, p, x);
    return -DxFSatPro_PX(3, p, x) / v / v;
}

template <class Fluid> double Refrigerant<Fluid>::drhosvdp_px(double p, double x) const {
    const double v = FSatPro_PX(3, p, x);
    return -DpFSatPro_PX(3, p, x) / v / v;
}

// ---- derivative columns and density derivatives ----
// Bicubic mode differentiates the interpolated h or v instead of reading the derivative columns.

template <class Fluid> double Refrigerant<Fluid>::hp_px(double p, double x) const {
    return Use_bilinear ? hp_px2(p, x) : DpFGenPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::hx_px(double p, double x) const {
    return Use_bilinear ? hx_px2(p, x) : DxFGenPro_PX(5, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::vp_px(double p, double x) const {
    return Use_bilinear ? vp_px2(p, x) : DpFGenPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::vx_px(double p, double x) const {
    return Use_bilinear ? vx_px2(p, x) : DxFGenPro_PX(4, p, x);
}

template <class Fluid> double Refrigerant<Fluid>::drhodh_px(double p, double x) const {
    return drhodh_px2(p, x);
}

template <class Fluid> double Refrigerant<Fluid>::drhodp_px(double p, double x) const {
    return drhodp_px2(p, x);
}

namespace {
// Within one x step of x = 0 or x = 1, bounds included.
template <class F> bool nearSaturationLine(double x) {
    return !(x < -F::XINCGEN || x > 1.0 + F::XINCGEN || (F::XINCGEN < x && x < 1.0 - F::XINCGEN));
}
} // namespace

template <class Fluid> double Refrigerant<Fluid>::hp_px2(double p, double x) { return FGenPro_PX(14, p, x); }

template <class Fluid> double Refrigerant<Fluid>::vp_px2(double p, double x) { return FGenPro_PX(16, p, x); }

template <class Fluid> double Refrigerant<Fluid>::hx_px2(double p, double x) {
    if (!nearSaturationLine<Fluid>(x))
        return FGenPro_PX(15, p, x);
    return (FGenPro_PX(5, p, x + 0.005) - FGenPro_PX(5, p, x - 0.005)) * 100.0;
}

template <class Fluid> double Refrigerant<Fluid>::vx_px2(double p, double x) {
    if (!nearSaturationLine<Fluid>(x))
        return FGenPro_PX(17, p, x);
    return (FGenPro_PX(4, p, x + 0.005) - FGenPro_PX(4, p, x - 0.005)) * 100.0;
}

namespace {
// Inside the table the derivative columns serve; outside it (or for input that is not a number) the
// slopes of the interpolant, which carry the out-of-range safeguard.
template <class F> bool insideGenTable(double p, double x) {
    return F::XLGEN_EXTEND <= x && x <= F::XUGEN_EXTEND && F::PLGEN <= p && p <= F::PUGEN;
}
} // namespace

template <class Fluid> double Refrigerant<Fluid>::drhodh_px2(double p, double x) {
    const double rho = rho_px2(p, x);
    const bool inside = insideGenTable<Fluid>(p, x);
    const double vx = inside ? vx_px2(p, x) : DxFGenPro_PX(4, p, x);
    const double hx = inside ? hx_px2(p, x) : DxFGenPro_PX(5, p, x);
    return ((-rho) * rho) * vx / hx;
}

template <class Fluid> double Refrigerant<Fluid>::drhodp_px2(double p, double x) {
    const double rho = rho_px2(p, x);
    const bool inside = insideGenTable<Fluid>(p, x);
    const double vx = inside ? vx_px2(p, x) : DxFGenPro_PX(4, p, x);
    const double hx = inside ? hx_px2(p, x) : DxFGenPro_PX(5, p, x);
    const double vp = inside ? vp_px2(p, x) : DpFGenPro_PX(4, p, x);
    const double hp = inside ? hp_px2(p, x) : DpFGenPro_PX(5, p, x);
    return (vp - (vx / hx) * hp) * ((-rho) * rho);
}

// ---- liquid concentration ----

template <class Fluid> double Refrigerant<Fluid>::cliq_px(double p, double x) const {
    if (p > Fluid::PSEUDO)
        p = Fluid::PSEUDO;
    // Liquid concentration of component MAXMMID (one-based).
    const int k = Fluid::MAXMMID != 0 ? Fluid::MAXMMID + 1 : 3;
    if (Use_bilinear) {
        double buf[7];
        FConIndex_PX(k, p, x, buf);
        const double fp = (p - buf[4]) / (buf[6] - buf[4]);
        return buf[2] * fp + buf[0] * (1.0 - fp);
    }
    double V[16], P[16], X[16], y1[4], y2[4], y12[4], c[16];
    FConIndexBicubic_PX(k, p, x, V, P, X, y1, y2, y12);
    const double dp = P[1] - P[0];
    const double dx = X[3] - X[0];
    bicubicCoefficient(V, y1, y2, y12, dp, dx, c);
    const double xOnGrid = x < Fluid::XLSAT ? 0.0 : (x > Fluid::XUSAT ? 1.0 : x);
    return bicubicResults(P[0], X[0], dp, dx, c, p, xOnGrid);
}

} // namespace RefrigerantProperties
