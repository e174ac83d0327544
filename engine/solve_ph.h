#pragma once
// Enthalpy-based problems: quality from (p, h) in closed form, the properties at (p, h), enthalpy from
// (p, s) and pressure from (h, x).
#include <cmath>

#include "solve_common.h"

namespace RefrigerantProperties {

template <class Fluid> double Refrigerant<Fluid>::x_ph(double p, double h) const { return x_ph(p, h, Int2Type<1>()); }

template <class Fluid> double Refrigerant<Fluid>::x_ph(double p, double h, Int2Type<1>) const {
    // No guard: every row of the saturated-phase table has a positive latent enthalpy.
    if (Use_bilinear) {
        // hl and hv share the row and the pressure fraction
        double pS = p;
        if (pS > Fluid::PSEUDO)
            pS = Fluid::PSEUDO;
        const float *s = &Fluid::SAT[satRow<Fluid>(pS) * Fluid::NXSAT * Fluid::NSATCOL];
        const float *n = s + Fluid::NXSAT * Fluid::NSATCOL;
        const double p0 = s[0], p1 = n[0];
        const double fp = (pS - p0) / (p1 - p0);
        const double hl = static_cast<double>(n[4]) * fp + static_cast<double>(s[4]) * (1.0 - fp);
        const double hv = static_cast<double>(n[5]) * fp + static_cast<double>(s[5]) * (1.0 - fp);
        return (h - hl) / (hv - hl);
    }
    double hl = 0.0, hv = 0.0;
    if (Use_accurate) {
        // The saturated enthalpies of the dome's own curves, so that h_px(p, x_ph(p, h)) gives h back.
        const double pS = p > Fluid::PSEUDO ? Fluid::PSEUDO : p;
        accurate::liquidVapour<Fluid>(5, locateGenRow<Fluid>(pS), pS, hl, hv);
        return (h - hl) / (hv - hl);
    }
    // hsl_px(p, 0) and hsv_px(p, 1), one row location for both.
    satLiquidVapour<Fluid>(4, 5, p, hl, hv);
    return (h - hl) / (hv - hl);
}

namespace {

// The SAT row of x_ph and the GEN row of the lookup at (p, x) come from the same logarithm when the two
// tables share their pressure axis over the general table's range.
template <class F>
constexpr bool kSharedPressureAxis = F::PLSAT == F::PLGEN && F::logPLSAT == F::logPLGEN &&
                                     F::logPsat_RE == F::logP_RE && F::PUGEN <= F::PSEUDO;

// GEN columns k at (p, x_ph(p, h)), bilinear, with one logarithm of p for both tables; false (nothing
// written) where that road does not apply. Each value equals the single-column lookup's at x_ph's x.
template <class F, int N> inline bool valuesAtPh(double p, double h, const int (&k)[N], double (&out)[N]) {
    if (!(kSharedPressureAxis<F> && Use_bilinear && F::PLGEN <= p && p < F::PUGEN))
        return false;
    const double lp = std::log(p);
    const int srow = F::PINCSAT * p < F::PUSAT ? static_cast<int>((lp - F::logPLSAT) * F::logPsat_RE) : F::NPSAT - 2;
    const float *s = &F::SAT[srow * F::NXSAT * F::NSATCOL];
    const float *n = s + F::NXSAT * F::NSATCOL;
    const double p0 = s[0], p1 = n[0];
    const double fp = (p - p0) / (p1 - p0);
    const double hl = static_cast<double>(n[4]) * fp + static_cast<double>(s[4]) * (1.0 - fp);
    const double hv = static_cast<double>(n[5]) * fp + static_cast<double>(s[5]) * (1.0 - fp);
    genBilinearValuesLog<F>(k, p, lp, (h - hl) / (hv - hl), out);
    return true;
}

} // namespace

template <class Fluid> double Refrigerant<Fluid>::T_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {2}, v))
        return v[0];
    return this->T_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::Ts_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {3}, v))
        return v[0];
    return this->Ts_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::dTsh_ph(double p, double h) const {
    double v[2];
    if (valuesAtPh<Fluid>(p, h, {2, 3}, v))
        return v[0] - v[1];
    return this->dTsh_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::rho_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {4}, v))
        return 1.0 / v[0];
    return this->rho_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::s_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {6}, v))
        return v[0];
    return this->s_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::Cp_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {8}, v))
        return v[0];
    return this->Cp_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::lambda_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {10}, v))
        return v[0];
    return this->lambda_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::mu_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {9}, v))
        return v[0];
    return this->mu_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::nu_ph(double p, double h) const {
    double v[2];
    if (valuesAtPh<Fluid>(p, h, {9, 4}, v))
        return v[0] * v[1];
    return this->nu_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::Pr_ph(double p, double h) const {
    double v[3];
    if (valuesAtPh<Fluid>(p, h, {8, 9, 10}, v))
        return (v[0] * v[1]) / v[2];
    return this->Pr_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::CpCv_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {11}, v))
        return v[0];
    return this->CpCv_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::n_is_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {12}, v))
        return v[0];
    return this->n_is_px(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::c_ph(double p, double h) const {
    double v[1];
    if (valuesAtPh<Fluid>(p, h, {13}, v))
        return v[0];
    return this->c_px(p, this->x_ph(p, h));
}

// The density derivatives at (p, h) use the class-level operations, not the interface ones.
template <class Fluid> double Refrigerant<Fluid>::drhodp_ph(double p, double h) const {
    return drhodp_px2(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::drhodh_ph(double p, double h) const {
    return drhodh_px2(p, this->x_ph(p, h));
}

template <class Fluid> double Refrigerant<Fluid>::h_ps(double p, double s) const {
    const double xu = Fluid::XUGEN_EXTEND;
    const double xl = Fluid::XLGEN_EXTEND;
    const double su = this->s_px(p, xu);
    const double sl = this->s_px(p, xl);
    if (sl <= s && s <= su) {
        int ignoredStatus = 0;
        return this->h_px(p, this->qualitySearch_ps(p, s, ignoredStatus));
    }
    if (s > su) {
        // Beyond the table: extend linearly along its last quality interval.
        const double x2 = xu - Fluid::XINCGEN_EXTENDSUP;
        const double h1 = this->h_px(p, xu);
        const double h2 = this->h_px(p, x2);
        const double s2 = this->s_px(p, x2);
        return h1 + (s - su) * (h2 - h1) / (s2 - su);
    }
    const double x2 = xl + Fluid::XINCGEN_EXTENDSUB;
    const double h1 = this->h_px(p, xl);
    const double h2 = this->h_px(p, x2);
    const double s2 = this->s_px(p, x2);
    return h1 + (s - sl) * (h2 - h1) / (s2 - sl);
}

template <class Fluid> double Refrigerant<Fluid>::p_hx(double h, double x) const {
    const double hps = this->h_px(Fluid::PSEUDO, x);
    if (std::fabs(h - hps) < std::fabs(0.001 * hps))
        return Fluid::PSEUDO;
    GenQualityLine<Fluid> line(5, x);
    auto enthalpy = [&line](double p) { return line.value(p); };
    const double tol = std::fabs(1e-6 * h);
    // The search from PLGEN wins when both reproduce h, so the upper one runs only when needed.
    const double pA = newtonPressure(enthalpy, h, Fluid::PLGEN, 1000.0, iterationTol::iterNumber, false);
    // A zero or negative pressure is an artefact of the linear extrapolation below the table, not a state.
    if (pA > 0.0 && std::fabs(enthalpy(pA) - h) < tol)
        return pA;
    const double pBStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - 1000.0 : Fluid::PUGEN - 1000.0;
    const double pB = newtonPressure(enthalpy, h, pBStart, 1000.0, iterationTol::iterNumber, false);
    if (pB > 0.0 && std::fabs(enthalpy(pB) - h) < tol)
        return pB;
    return solve_detail::kNoState;
}

} // namespace RefrigerantProperties
