/*
 * Turns a (p, x) pair into one property by handing a fixed column number to genValue or
 * genDerivative for the general table, or to satValue or satDerivative for the saturated phases.
 * The two tables number their columns independently: 4 is the specific volume in the first and hsl
 * in the second. Density is never looked up directly; it is the reciprocal of a volume column, and
 * its slopes follow from the chain rule. hp_px, hx_px, vp_px and vx_px choose their source by
 * Use_bilinear, while drhodh_px and drhodp_px choose by the position of (p, x), through the _px2
 * helpers. No accessor here assigns a member, so they can be called in any order.
 */
#pragma once
// Single-property accessors at (p, x): each is one lookup of a table column, a partial derivative of one,
// or a short composition of lookups. None limits p or x for GEN (outside the table they extrapolate);
// the saturated-phase ones evaluate every p above PSEUDO at PSEUDO. None reports a status.
#include "lookup.h"

namespace RefrigerantProperties {

// ---- general-table values ----

template <class Fluid> inline double Refrigerant<Fluid>::T_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(2, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::Ts_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(3, p, x);
}

// Column 2 minus column 3, both read at the same point: T = 20 and Ts = 5 give 15. The result
// turns negative where T lies below Ts; it is not clipped at zero.
template <class Fluid> inline double Refrigerant<Fluid>::dTsh_px(double p, double x) const {
    double v[2];
    // Results arrive in the order of the column list, so v[0] is T and v[1] is Ts. Reordering the
    // list flips the sign of the result, and v needs one element per listed column.
    genValues<Refrigerant, Fluid>({2, 3}, p, x, v);
    return v[0] - v[1];
}

template <class Fluid> inline double Refrigerant<Fluid>::h_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(5, p, x);
}

// Column 4 stores specific volume, so density is its reciprocal: 0.05 gives 20. What is
// interpolated is the volume, so between nodes the density does not follow a straight line even
// where the volume does.
template <class Fluid> inline double Refrigerant<Fluid>::rho_px(double p, double x) const {
    return (1.0 / genValue<Refrigerant, Fluid>(4, p, x));
}

template <class Fluid> inline double Refrigerant<Fluid>::s_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::Cp_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(8, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::lambda_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::mu_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(9, p, x);
}

// Dynamic viscosity divided by density, written as a product because column 4 already holds 1/rho:
// 1.2e-5 times 0.05 gives 6e-7.
template <class Fluid> inline double Refrigerant<Fluid>::nu_px(double p, double x) const {
    double v[2];
    genValues<Refrigerant, Fluid>({9, 4}, p, x, v);
    return v[0] * v[1];
}

// Cp times mu over lambda, with all three columns read at one point. No unit conversion is
// applied, so the ratio is dimensionless only while the three columns use consistent units: 1000 *
// 1.2e-5 / 0.012 = 1.
template <class Fluid> inline double Refrigerant<Fluid>::Pr_px(double p, double x) const {
    double v[3];
    genValues<Refrigerant, Fluid>({8, 9, 10}, p, x, v);
    return (v[0] * v[1]) / v[2];
}

template <class Fluid> inline double Refrigerant<Fluid>::CpCv_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::n_is_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::c_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(13, p, x);
}

// The glide is read in the middle of the dome.
template <class Fluid> inline double Refrigerant<Fluid>::dTglide_p(double p) const {
    // Fixing x at 0.5 makes the result a function of p alone, whereas ddTglidedx_px and
    // ddTglidedp_px differentiate the same column at the x of the caller.
    return genValue<Refrigerant, Fluid>(7, p, 0.5);
}

// The same column that rho_px inverts, so v_px * rho_px is 1 up to rounding at the same point.
// Prefer this one where a formula needs 1/rho, as it saves two divisions.
template <class Fluid> inline double Refrigerant<Fluid>::v_px(double p, double x) const {
    return genValue<Refrigerant, Fluid>(4, p, x);
}

// ---- derivatives of general-table columns ----

template <class Fluid> inline double Refrigerant<Fluid>::dTdx_px(double p, double x) const {
    // The first argument picks the direction of the slope and the second the column. The other
    // coordinate is held constant, so this is dT/dx at fixed p.
    return genDerivative<Refrigerant, Fluid>(Along::x, 2, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dTdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 2, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dTsdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 3, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dTsdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 3, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 8, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 8, p, x);
}

// Differentiates the interpolated enthalpy in either mode. hx_px gives this same value in bicubic
// mode, but in bilinear mode it goes through hx_px2, so the two can differ there.
template <class Fluid> inline double Refrigerant<Fluid>::dhdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 5, p, x);
}

// Counterpart of dhdx_px at fixed x. It matches hp_px in bicubic mode, while bilinear mode makes
// hp_px read column 14 instead.
template <class Fluid> inline double Refrigerant<Fluid>::dhdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dsdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dsdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmudx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 9, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmudp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 9, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdadx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdadp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpCvdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpCvdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 13, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 13, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dn_isdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dn_isdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::ddTglidedx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 7, p, x);
}

// Slope in p at the given x. It corresponds to the slope of dTglide_p only when x is 0.5.
template <class Fluid> inline double Refrigerant<Fluid>::ddTglidedp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 7, p, x);
}

// Column 16 already holds dv/dp, so its slope in x is the mixed second derivative of v. dvxdp_px
// approaches the same quantity from column 17; as the two columns are interpolated separately, the
// results need not agree exactly.
template <class Fluid> inline double Refrigerant<Fluid>::dvpdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 16, p, x);
}

// Second derivative of v in p, obtained as the first derivative of the stored dv/dp column rather
// than by differentiating column 4 twice.
template <class Fluid> inline double Refrigerant<Fluid>::dvpdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 16, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dvxdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 17, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dvxdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 17, p, x);
}

// Mixed second derivative of h, from the stored dh/dp in column 14. dhxdp_px is the same
// derivative taken in the other order, from column 15.
template <class Fluid> inline double Refrigerant<Fluid>::dhpdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 14, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhpdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 14, p, x);
}

// Second derivative of h in x, as the slope of the stored dh/dx column. It does not use the
// differencing that hx_px2 applies near x = 0 and x = 1.
template <class Fluid> inline double Refrigerant<Fluid>::dhxdx_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::x, 15, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhxdp_px(double p, double x) const {
    return genDerivative<Refrigerant, Fluid>(Along::p, 15, p, x);
}

// A first derivative despite the 2 in the name: with rho = 1/v, drho/dx = -(dv/dx) / v^2. For v =
// 0.05 and dv/dx = 0.04 this gives -0.04 / 0.0025 = -16.
template <class Fluid> inline double Refrigerant<Fluid>::drhodx2_px(double p, double x) const {
    const double v = genValue<Refrigerant, Fluid>(4, p, x);
    return -genDerivative<Refrigerant, Fluid>(Along::x, 4, p, x) / v / v;
}

// Same chain rule along p, with x held constant; drhodp_px holds h constant instead and so gives a
// different number. With v = 0.05 and dv/dp = -0.01 the result is +4: density rises as volume
// shrinks.
template <class Fluid> inline double Refrigerant<Fluid>::drhodp2_px(double p, double x) const {
    const double v = genValue<Refrigerant, Fluid>(4, p, x);
    return -genDerivative<Refrigerant, Fluid>(Along::p, 4, p, x) / v / v;
}

// ---- saturated phases ----

template <class Fluid> inline double Refrigerant<Fluid>::hsl_px(double p, double x) const {
    // Columns 2 to 15 of this table come in pairs, the even number for the sl property and the
    // next odd one for its sv partner, so hsl is 4 and hsv is 5. The third template argument is
    // false for all of these properties; cliq_px alone passes true.
    return satValue<Refrigerant, Fluid, false>(4, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhsldx_px(double p, double x) const {
    // x still matters for a saturated phase: it is passed to the lookup, and the sl and sv
    // properties have slopes along it as well as along p.
    return satDerivative<Refrigerant, Fluid>(Along::x, 4, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhsldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 4, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::hsv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhsvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dhsvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::ssl_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dssldx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dssldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 6, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::ssv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(7, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dssvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 7, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dssvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 7, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::Cpsl_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(8, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpsldx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 8, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpsldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 8, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::Cpsv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(9, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpsvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 9, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dCpsvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 9, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::musl_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmusldx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmusldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 10, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::musv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmusvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dmusvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 11, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::lambdasl_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdasldx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdasldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 12, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::lambdasv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(13, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdasvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 13, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dlambdasvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 13, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::csl_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(14, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcsldx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 14, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcsldp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 14, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::csv_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(15, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcsvdx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 15, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dcsvdp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 15, p, x);
}

// Column 16 follows the pairs and stands alone, since sigma has no separate sl and sv values.
template <class Fluid> inline double Refrigerant<Fluid>::sigma_px(double p, double x) const {
    return satValue<Refrigerant, Fluid, false>(16, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dsigmadx_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::x, 16, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::dsigmadp_px(double p, double x) const {
    return satDerivative<Refrigerant, Fluid>(Along::p, 16, p, x);
}

// Column 2 is the sl specific volume, inverted as in rho_px: 0.001 gives 1000.
template <class Fluid> inline double Refrigerant<Fluid>::rhosl_px(double p, double x) const {
    return 1.0 / satValue<Refrigerant, Fluid, false>(2, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::rhosv_px(double p, double x) const {
    return 1.0 / satValue<Refrigerant, Fluid, false>(3, p, x);
}

// Chain rule of drhodx2_px applied to the sl volume: v = 0.001 and dv/dx = 0.0002 give -0.0002 /
// 1e-6 = -200. The value and the slope must come from the same column, or the result describes
// neither phase.
template <class Fluid> inline double Refrigerant<Fluid>::drhosldx_px(double p, double x) const {
    const double v = satValue<Refrigerant, Fluid, false>(2, p, x);
    return -satDerivative<Refrigerant, Fluid>(Along::x, 2, p, x) / v / v;
}

template <class Fluid> inline double Refrigerant<Fluid>::drhosldp_px(double p, double x) const {
    const double v = satValue<Refrigerant, Fluid, false>(2, p, x);
    return -satDerivative<Refrigerant, Fluid>(Along::p, 2, p, x) / v / v;
}

// The sv version, so both lookups use column 3. Dividing twice by v stands for the factor 1/v^2.
template <class Fluid> inline double Refrigerant<Fluid>::drhosvdx_px(double p, double x) const {
    const double v = satValue<Refrigerant, Fluid, false>(3, p, x);
    return -satDerivative<Refrigerant, Fluid>(Along::x, 3, p, x) / v / v;
}

template <class Fluid> inline double Refrigerant<Fluid>::drhosvdp_px(double p, double x) const {
    const double v = satValue<Refrigerant, Fluid, false>(3, p, x);
    return -satDerivative<Refrigerant, Fluid>(Along::p, 3, p, x) / v / v;
}

// ---- derivative columns and density derivatives ----
// Bicubic mode differentiates the interpolated h or v instead of reading the derivative columns.

template <class Fluid> inline double Refrigerant<Fluid>::hp_px(double p, double x) const {
    // Only the chosen branch is evaluated. The bicubic branch is the same call as dhdp_px.
    return Use_bilinear ? hp_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::p, 5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::hx_px(double p, double x) const {
    // In bilinear mode the value is not always column 15: hx_px2 switches to a difference of
    // enthalpies close to x = 0 and x = 1.
    return Use_bilinear ? hx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 5, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::vp_px(double p, double x) const {
    return Use_bilinear ? vp_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::p, 4, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::vx_px(double p, double x) const {
    // Uses the same switch as hx_px, so for one Use_bilinear setting the slopes of v and h come
    // from matching sources and can be combined.
    return Use_bilinear ? vx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 4, p, x);
}

// Use_bilinear is not consulted here. drhodh_px2 picks between stored columns and interpolant
// slopes by whether the point lies inside the general table.
template <class Fluid> inline double Refrigerant<Fluid>::drhodh_px(double p, double x) const {
    return drhodh_px2(p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::drhodp_px(double p, double x) const {
    return drhodp_px2(p, x);
}

namespace {
// Within one x step of x = 0 or x = 1, bounds included.
template <class F> bool nearSaturationLine(double x) {
    // Negating the three excluded ranges makes their edges count as near, and also makes a NaN
    // return true, because each comparison with it is false. With XINCGEN = 0.02, x = 0.02 and x =
    // 0.99 return true, while 0.5 and 1.03 return false.
    return !(x < -F::XINCGEN || x > 1.0 + F::XINCGEN || (F::XINCGEN < x && x < 1.0 - F::XINCGEN));
}
} // namespace

// Column 14 serves at every x, with no special case like the one in hx_px2: a step in p at fixed x
// does not cross the lines x = 0 or x = 1. The const accessors can call this helper because it
// needs no object.
template <class Fluid> inline double Refrigerant<Fluid>::hp_px2(double p, double x) {
    return genValue<Refrigerant, Fluid>(14, p, x);
}

template <class Fluid> inline double Refrigerant<Fluid>::vp_px2(double p, double x) {
    return genValue<Refrigerant, Fluid>(16, p, x);
}

// Reads the stored slope away from the saturation lines, and close to them replaces it by a
// central difference of the enthalpy itself. The difference follows the interpolated h across the
// line instead of blending stored slopes from neighbouring nodes.
template <class Fluid> inline double Refrigerant<Fluid>::hx_px2(double p, double x) {
    if (!nearSaturationLine<Fluid>(x))
        return genValue<Refrigerant, Fluid>(15, p, x);
    // At x = 0 the two samples lie on opposite sides of the line, so the result is the mean of the
    // two one-sided slopes. With h = 199.5, 200 and 201 at -0.005, 0 and 0.005, those slopes are
    // 100 and 200, and the result is 150.
    double east[1], west[1];
    genValuesAtTwo<Refrigerant, Fluid>({5}, p, x + 0.005, x - 0.005, east, west);
    // The factor is 1 over the distance between the samples, 1 / (2 * 0.005) = 100. Changing the
    // half step of 0.005 means changing this factor with it.
    return (east[0] - west[0]) * 100.0;
}

// Mirrors hx_px2 with volume in place of enthalpy. The range test and the step have to stay
// identical in both, because drhodh_px2 and drhodp_px2 divide one result by the other.
template <class Fluid> inline double Refrigerant<Fluid>::vx_px2(double p, double x) {
    if (!nearSaturationLine<Fluid>(x))
        return genValue<Refrigerant, Fluid>(17, p, x);
    double east[1], west[1];
    genValuesAtTwo<Refrigerant, Fluid>({4}, p, x + 0.005, x - 0.005, east, west);
    return (east[0] - west[0]) * 100.0;
}

namespace {
// Inside the table the derivative columns serve; outside it (or for input that is not a number) the
// slopes of the interpolant, which carry the out-of-range safeguard.
template <class F> bool insideGenTable(double p, double x) {
    // All four limits are inclusive, so a point exactly on the edge still uses the stored columns.
    // The x limits are the EXTEND ones, while p is held to PLGEN and PUGEN.
    return F::XLGEN_EXTEND <= x && x <= F::XUGEN_EXTEND && F::PLGEN <= p && p <= F::PUGEN;
}
} // namespace

// Derivative of density by enthalpy at constant p. Both change through x, so it is (drho/dx) /
// (dh/dx) = -rho^2 * vx / hx, which requires a nonzero hx. With rho = 20, vx = 0.04 and hx = 200
// it gives -400 * 0.04 / 200 = -0.08.
template <class Fluid> inline double Refrigerant<Fluid>::drhodh_px2(double p, double x) {
    const double rho = (1.0 / genValue<Refrigerant, Fluid>(4, p, x));
    // Tested once and applied to both slopes, so that vx and hx come from the same kind of source.
    // A ratio of a stored slope to an interpolant slope would mix two approximations.
    const bool inside = insideGenTable<Fluid>(p, x);
    const double vx = inside ? vx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 4, p, x);
    const double hx = inside ? hx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 5, p, x);
    return ((-rho) * rho) * vx / hx;
}

// Derivative of density by pressure at constant h. Keeping h fixed while p changes moves x by -hp
// / hx per unit of p, so dv/dp at constant h is vp - (vx / hx) * hp, and -rho^2 turns that into a
// density slope.
template <class Fluid> inline double Refrigerant<Fluid>::drhodp_px2(double p, double x) {
    const double rho = (1.0 / genValue<Refrigerant, Fluid>(4, p, x));
    const bool inside = insideGenTable<Fluid>(p, x);
    const double vx = inside ? vx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 4, p, x);
    const double hx = inside ? hx_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::x, 5, p, x);
    const double vp = inside ? vp_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::p, 4, p, x);
    const double hp = inside ? hp_px2(p, x) : genDerivative<Refrigerant, Fluid>(Along::p, 5, p, x);
    // With rho = 20, vp = -0.01, vx = 0.04, hx = 200 and hp = -5, the bracket is -0.01 + 0.001 =
    // -0.009 and the result is 3.6. At constant x the same data give 4, so the correction term is
    // what separates this from drhodp2_px.
    return (vp - (vx / hx) * hp) * ((-rho) * rho);
}

// ---- liquid concentration ----

// p above PSEUDO is evaluated at PSEUDO, as for the saturated phases.
template <class Fluid> inline double Refrigerant<Fluid>::cliq_px(double p, double x) const {
    // Liquid concentration of component MAXMMID (one-based).
    const int k = Fluid::MAXMMID != 0 ? Fluid::MAXMMID + 1 : 3;
    // Component numbers map to columns by adding one: MAXMMID 1 reads column 2 and 2 reads column
    // 3. A MAXMMID of 0 falls back to column 3, the same as component 2. The true argument sets
    // this lookup apart from the property calls, where columns 2 and 3 are the sl and sv volumes.
    return satValue<Refrigerant, Fluid, true>(k, p, x);
}

} // namespace RefrigerantProperties
