#pragma once
// Temperature-quality problems: pressure from (T, x) and (Ts, x), quality from (p, T), enthalpy from (p, T).
#include <cmath>

#include "solve_common.h"

namespace RefrigerantProperties {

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
        return solve_detail::kXpTStepLimit;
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
    return xn;
}

template <class Fluid> double Refrigerant<Fluid>::h_pT(double p, double T) const {
    GenLine<Refrigerant, Fluid> line(2, p);
    return line.valueOf(5, x_pTOn(line, p, T));
}

} // namespace RefrigerantProperties
