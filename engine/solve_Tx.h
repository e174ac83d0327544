#pragma once
// Temperature-quality problems: pressure from (T, x) and (Ts, x), quality from (p, T), enthalpy from (p, T).
#include <cmath>
#include <limits>

#include "solve_common.h"

namespace RefrigerantProperties {

namespace solve_detail {

// After the Newton steps of x_pT ran out or ended unconverged: the steps can cycle where one of them lands beyond the table's x
// range, whose bounded slope throws the next one far out (in bicubic mode the cubic continuation then
// steers the walk back into the two-phase band, and the restart ladder repeats it). T_px rises with x
// between the table's end and the saturated line on either side, so where T lies between the values at the
// two ends of that side, halving that interval finds x to the step test's tolerance; otherwise the step
// limit's marker stays.
template <class Line>
double bracketedQuality(Line &line, double T, double T0, double T1, bool subcritical, double xFirst, double xLast) {
    double lo = 0.0, hi = 0.0;
    if (T < T0) {
        lo = xFirst;
        hi = 0.0;
    } else if (T > T1) {
        lo = 1.0;
        hi = xLast;
    } else if (!subcritical) {
        lo = 0.0;
        hi = 1.0;
    } else {
        return kXpTStepLimit;
    }
    const double Tlo = line.value(lo), Thi = line.value(hi);
    if (!(Tlo <= T && T <= Thi))
        return kXpTStepLimit;
    constexpr int kHalvings = 60;
    for (int i = 0; i < kHalvings; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double Tm = line.value(mid);
        if (std::fabs(Tm - T) < std::fabs(1e-5 * T) * 0.01)
            return mid;
        if (Tm > T)
            hi = mid;
        else
            lo = mid;
    }
    const double x = 0.5 * (lo + hi);
    return std::fabs(line.value(x) - T) < std::fabs(1e-5 * T) ? x : kXpTStepLimit;
}

} // namespace solve_detail

template <class Fluid> double Refrigerant<Fluid>::p_Tx(double T, double x) const {
    // Off the two-phase band T can be met twice along constant x, so search from both ends of the table.
    // The outcome depends only on pure lookups, so each search runs only when the selection reaches it.
    if (std::fabs(x - this->x_pT(Fluid::PSEUDO, T)) < 0.001)
        return Fluid::PSEUDO;
    double TA = 0.0;
    const double pA = p_TxLowerSearch(T, x, TA);
    if (std::fabs(TA - T) < 0.001)
        return pA;
    double TB = 0.0;
    const double pB = p_TxUpperSearch(T, x, TB);
    if (std::fabs(TB - T) < 0.001)
        return pB;
    return pA;
}

template <class Fluid> double Refrigerant<Fluid>::p_Tsx(double Ts, double x) const {
    double xSat = x;
    if (x < 0.0)
        xSat = 0.0;
    else if (x > 1.0)
        xSat = 1.0;
    return this->p_Tx(Ts, xSat);
}

template <class Fluid> double Refrigerant<Fluid>::x_pT(double p, double T) const {
    GenLine<Refrigerant, Fluid> line(2, p);
    return x_pTOn(line, p, T);
}

// Every step is at the same p: the temperatures and slopes come from the line of constant p, T_px(p, x) and
// dTdx_px(p, x) bit for bit.
template <class Fluid> template <class Line> double Refrigerant<Fluid>::x_pTOn(Line &line, double p, double T) {
    const double T0 = line.value(0.0);
    const double T1 = line.value(1.0);
    if (std::fabs(T - T0) < 1e-5 * T0)
        return 1.0; // saturated: taken as saturated vapour

    double xo;
    double xn;
    if (T < T0) {
        xo = -2.0 * Fluid::XINCGEN;
        xn = xo + 1.0;
    } else if (p < Fluid::PSEUDO || T > T1) {
        xo = 1.01;
        xn = 2.01;
    } else {
        xo = 0.5;
        xn = 0.7;
    }

    constexpr int kMaxSteps = 40;
    int steps = 0;
    int restarts = 0;
    double g = 1.0;
    while (std::fabs(xn - xo) > 1e-8 && steps < kMaxSteps) {
        if (0.0 < xn && xn < 1.0 && p < Fluid::PSEUDO) {
            // An iterate inside the two-phase band of a subcritical row has no slope in T; restart outside.
            if (T < T0)
                xn = -restarts * 2.0 * Fluid::XINCGEN;
            else if (T > T1)
                xn = 1.0 + restarts * Fluid::XINCGEN;
            ++restarts;
        }
        if (steps > 0)
            xo = xn;
        const double Tc = line.value(xo);
        g = -line.slopeX(xo);
        if (std::fabs(g) < 1e-7) {
            if (steps == 0)
                xn = xo;
            break;
        }
        xn = xo - (T - Tc) / g;
        ++steps;
    }

    if (steps == kMaxSteps)
        return solve_detail::bracketedQuality(line, T, T0, T1, p < Fluid::PSEUDO, Fluid::XLGEN, Fluid::XUGEN);
    if (std::fabs(line.value(xn) - T) < std::fabs(1e-5 * T))
        return xn;
    if (std::fabs(g) < 1e-7) {
        if (T0 <= T && T <= T1) {
            double hi = 1.0;
            double lo = 0.0;
            double mid = 0.5;
            double Tm = line.value(mid);
            for (int halvings = 0; std::fabs(Tm - T) > 1e-6 && halvings < 20; ++halvings) {
                if (Tm > T)
                    hi = mid;
                else
                    lo = mid;
                mid = (hi + lo) / 2.0;
                Tm = line.value(mid);
            }
            return mid;
        }
        return solve_detail::kXpTFlatOutside;
    }
    // Not converged (an iterate so far out that T is not a number ends the loop early): the bracket, where
    // it holds T.
    const double bracketed = solve_detail::bracketedQuality(line, T, T0, T1, p < Fluid::PSEUDO, Fluid::XLGEN,
                                                            Fluid::XUGEN);
    return bracketed == solve_detail::kXpTStepLimit ? xn : bracketed;
}

// Where the quality search gives one of its markers there is no state, and no enthalpy: not a number.
template <class Fluid> double Refrigerant<Fluid>::h_pT(double p, double T) const {
    GenLine<Refrigerant, Fluid> line(2, p);
    const double x = x_pTOn(line, p, T);
    if (x == solve_detail::kXpTStepLimit || x == solve_detail::kXpTFlatOutside)
        return std::numeric_limits<double>::quiet_NaN();
    return line.valueOf(5, x);
}

} // namespace RefrigerantProperties
