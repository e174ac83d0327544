#pragma once
// One-variable inverses: pressure from a property at fixed quality (v, dTsh, s) and quality from a
// property at fixed pressure (v, dTsh, s).
#include <cmath>

#include "solve_common.h"
#include "status_trust.h"

namespace RefrigerantProperties {
namespace solve_detail {

// Newton search on x at constant p with a forward difference of iteration::xstep. With
// liquidSide set, a step whose forward difference would reach past x = 0 into the two-phase band
// differences backward instead. Counts each step before making it and gives up with status 406 once the
// count reaches maxCount, so it makes maxCount - 1 steps. A slope of exactly 0 ends it with the current
// new value. Iterates are held to [lo, hi].
template <class G>
double newtonQuality(G g, double target, double x0, double lo, double hi, int maxCount, int &status,
                     bool liquidSide = false) {
    double x = x0;
    double xn = x0 + iteration::xstep; // makes the first loop test pass
    int count = 0;
    while (std::fabs(xn - x) > iterationTol::tolX) {
        ++count;
        if (count >= maxCount) {
            status = ErrorFlagNum::NonConvergence::maximumIterations;
            return xn;
        }
        if (count > 1)
            x = xn;
        const double g1 = g(x);
        const bool backward = liquidSide && x + iteration::xstep > 0.0;
        const double slope = backward ? (g1 - g(x - iteration::xstep)) * iteration::xstep_re
                                      : (g(x + iteration::xstep) - g1) * iteration::xstep_re;
        if (slope == 0.0)
            return xn;
        xn = limit(x - (g1 - target) / slope, lo, hi);
    }
    return xn;
}

} // namespace solve_detail

template <class Fluid> double Refrigerant<Fluid>::p_vx(double v, double x) const {
    const double vps = 1.0 / this->rho_px(Fluid::PSEUDO, x);
    if (std::fabs(v - vps) < std::fabs(1e-6 * vps))
        return Fluid::PSEUDO;
    GenQualityLine<Fluid> line(4, x);
    auto volume = [&line](double p) { return line.value(p); };
    const double tol = std::fabs(1e-6 * v);
    const double pAStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - 1000.0 : Fluid::PLGEN;
    const double pA = newtonPressure(volume, v, pAStart, 1000.0, 20, true);
    // A zero or negative pressure is an artefact of the linear extrapolation below the table, not a state.
    if (pA > 0.0 && std::fabs(volume(pA) - v) <= tol)
        return pA;
    const double pBStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO + 1000.0 : Fluid::PUGEN - 1000.0;
    const double pB = newtonPressure(volume, v, pBStart, 1000.0, 20, true);
    if (pB > 0.0 && std::fabs(volume(pB) - v) <= tol)
        return pB;
    return solve_detail::kNoState;
}

template <class Fluid> double Refrigerant<Fluid>::p_dTshx(double dTsh, double x) const {
    // The superheat is zero on the whole dome line 0 <= x <= 1: there only dTsh = 0 fits (at every
    // saturation pressure), and any other superheat contradicts the quality, whatever its sign.
    const bool onDome = 0.0 <= x && x <= 1.0;
    if (!onDome && x * dTsh > 0.0) {
        // The table extrapolates linearly, so the search also "meets" superheats that no state has, at
        // pressures of zero or below; those, like an unconverged search, are no pressure at all.
        const double p = p_dTshxSearch(dTsh, x);
        const double reached = this->T_px(p, x) - this->Ts_px(p, x);
        if (p > 0.0 && std::fabs(reached - dTsh) <= std::fabs(1e-6 * dTsh))
            return p;
        return solve_detail::kNoState;
    }
    if (std::fabs(dTsh) <= 1e-6 && onDome)
        return solve_detail::kManyStates; // zero superheat on the dome: every saturation pressure fits
    return solve_detail::kContradiction;
}

template <class Fluid> double Refrigerant<Fluid>::p_sx(double s, double x) const {
    GenQualityLine<Fluid> line(6, x);
    auto entropy = [&line](double p) { return line.value(p); };
    const double pBStart = Fluid::PSEUDO > Fluid::PUGEN ? Fluid::PLGEN + 100.0 * 1000.0 : Fluid::PSEUDO - 1000.0;
    const double pCStart = Fluid::PSEUDO > Fluid::PUGEN ? Fluid::PUGEN - 1000.0 : Fluid::PSEUDO - 1000.0;
    const double pA = newtonPressure(entropy, s, Fluid::PLGEN, 5000.0, 50, true);
    const double pB = newtonPressure(entropy, s, pBStart, 1000.0, 50, true);
    const double pC = newtonPressure(entropy, s, pCStart, 1000.0, 50, true);
    const double tol = std::fabs(0.001 * s);
    // Zero or negative pressures are extrapolation artefacts, never states.
    const bool a = pA > 0.0 && std::fabs(entropy(pA) - s) < tol;
    const bool b = pB > 0.0 && std::fabs(entropy(pB) - s) < tol;
    const bool c = pC > 0.0 && std::fabs(entropy(pC) - s) < tol;
    auto distinct = [](double pi, double pj) { return std::fabs(pi - pj) > std::fabs(0.001 * pi); };
    auto apart = [](double pi, double pj) { return std::fabs(pi - pj) >= std::fabs(0.001 * pi); };
    if (a && b && c)
        return distinct(pA, pB) || distinct(pA, pC) || distinct(pB, pC) ? solve_detail::kManyStates : pA;
    if (b && c)
        return apart(pB, pC) ? solve_detail::kManyStates : pB;
    if (a && c)
        return apart(pA, pC) ? solve_detail::kManyStates : pA;
    if (a && b)
        return apart(pA, pB) ? solve_detail::kManyStates : pA;
    if (a)
        return pA;
    if (b)
        return pB;
    if (c)
        return pC;
    return solve_detail::kNoState;
}

template <class Fluid> double Refrigerant<Fluid>::qualitySearch_pv(double p, double v, int &status) const {
    status = 0;
    GenLine<Refrigerant, Fluid> line(4, p);
    auto volume = [&line](double x) { return line.value(x); };
    double x0;
    double lo;
    double hi;
    bool liquidSide = false;
    if (p > Fluid::PSEUDO) {
        const double vl = FGenPro_PX(4, Fluid::PSEUDO, 0.0);
        const double vv = FGenPro_PX(4, Fluid::PSEUDO, 1.0);
        x0 = (v - vl) / (vv - vl);
        lo = -10.0;
        hi = 10.0;
    } else {
        const double vl = volume(0.0);
        const double vv = volume(1.0);
        x0 = (v - vl) / (vv - vl);
        if (std::fabs(x0 - 1.0) < 1e-8)
            return 1.0;
        if (std::fabs(x0) < 1e-8)
            return 0.0;
        if (v >= vv) {
            lo = 1.0;
            hi = 10.0;
        } else if (v <= vl) {
            lo = -10.0;
            hi = 0.0;
            liquidSide = true;
        } else {
            lo = 0.0;
            hi = 1.0;
        }
        x0 = limit(x0, lo, hi);
    }
    // The liquid start often lies just below the kink of v at x = 0 (vl is tiny against vv), where a
    // forward difference would take the two-phase slope and creep; such steps difference away from it.
    return solve_detail::newtonQuality(volume, v, x0, lo, hi, iterationTol::iterNumber, status, liquidSide);
}

template <class Fluid> double Refrigerant<Fluid>::qualitySearch_pdTsh(double p, double dTsh, int &status) const {
    status = 0;
    double pr = p;
    if (p > Fluid::PSEUDO) {
        pr = Fluid::PSEUDO;
        status = ErrorFlagNum::outRange::outUpper::pout;
    }
    if (dTsh == 0.0) {
        status = ErrorFlagNum::NonConvergence::multipleSolution_2ph;
        return 1.0;
    }
    const bool superheated = dTsh > 0.0;
    const double Tsat = this->T_px(pr, superheated ? 1.0 : 0.0);
    // The saturation temperature is taken at pr, the temperatures of the steps at p itself.
    GenLine<Refrigerant, Fluid> line(2, p);
    auto superheat = [&line, Tsat](double x) { return line.value(x) - Tsat; };
    return superheated
               ? solve_detail::newtonQuality(superheat, dTsh, 1.05, 1.0, 10.0, iterationTol::iterNumber, status)
               : solve_detail::newtonQuality(superheat, dTsh, -0.05, -10.0, 0.0, iterationTol::iterNumber, status);
}

template <class Fluid> double Refrigerant<Fluid>::qualitySearch_ps(double p, double s, int &status) const {
    status = 0;
    GenLine<Refrigerant, Fluid> line(6, p);
    auto entropy = [&line](double x) { return line.value(x); };
    const double sl = entropy(0.0);
    const double sv = entropy(1.0);
    const double x0 = (s - sl) / (sv - sl);
    if (std::fabs(x0 - 1.0) < 1e-8)
        return 1.0;
    if (std::fabs(x0) < 1e-8)
        return 0.0;
    // No bounds: the result may lie beyond the table's quality range.
    return solve_detail::newtonQuality(entropy, s, x0, -HUGE_VAL, HUGE_VAL, 50, status);
}

// The interface operations: the search's answer, with status 0 kept only for a state inside the tables that
// gives back the input (the searches extrapolate freely; x_ps has no bounds at all).
template <class Fluid> double Refrigerant<Fluid>::x_pv(double p, double v, int &status) const {
    const double x = qualitySearch_pv(p, v, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::volumeFromQualitySearch(v));
    return x;
}

template <class Fluid> double Refrigerant<Fluid>::x_pdTsh(double p, double dTsh, int &status) const {
    const double x = qualitySearch_pdTsh(p, dTsh, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::superheat(dTsh, 1e-6, 1e-6));
    return x;
}

template <class Fluid> double Refrigerant<Fluid>::x_ps(double p, double s, int &status) const {
    const double x = qualitySearch_ps(p, s, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::entropy(s, 1e-6));
    return x;
}

} // namespace RefrigerantProperties
