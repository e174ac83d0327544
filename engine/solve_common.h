#pragma once
// Machinery shared by every state solver: marker values, the generic Newton search on p,
// the secant-crossing iteration and its crossing point, and the pressure searches along a quality line.
#include <cmath>
#include <cstring>

#include "Refrig.h"
#include "lookup.h"

namespace RefrigerantProperties {
namespace solve_detail {

// Returned in place of a pressure or quality; the status (where there is one) says why.
constexpr double kNoState = 777777777.0;      // no state or pressure found
constexpr double kManyStates = 999999999.0;   // several pressures, or every saturation pressure, fit
constexpr double kContradiction = 88888888.0; // the sign of the superheat contradicts the quality
constexpr double kXpTStepLimit = -10.0;       // x_pT ran out of steps
constexpr double kXpTFlatOutside = 10.0;      // x_pT: slope vanished, T outside the saturation band

// Identity of two doubles, as a search that repeats a state sees it (NaN payloads and signed zeros count).
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace solve_detail

template <class Fluid>
void Refrigerant<Fluid>::px_4px(pxProperties *out, pxProperties a, pxProperties b, pxProperties c, pxProperties d) {
    const double m1 = (c.p - a.p) / (c.x - a.x);
    const double q1 = a.p - a.x * m1;
    const double m2 = (d.p - b.p) / (d.x - b.x);
    const double q2 = b.p - b.x * m2;
    if (std::fabs(m1 - m2) > 1e-10) {
        out->x = (q2 - q1) / (m1 - m2);
        out->p = out->x * m1 + q1;
    } else {
        *out = a;
    }
}

template <class Fluid> double Refrigerant<Fluid>::p_Tx_InitialV(double pref, double T, double x) const {
    double p = pref >= Fluid::PSEUDO ? Fluid::PSEUDO + 1000.0 : Fluid::PLGEN;
    double pn = 0.0;
    GenQualityLine<Fluid> line(2, x);
    for (int step = 0; std::fabs(pn - p) > 1e-6 * p && step < iterationTol::iterNumber; ++step) {
        if (step > 0)
            p = pn;
        const double T1 = line.value(p);
        const double slope = (line.value(p + 1000.0) - T1) * 0.001;
        if (std::fabs(slope) < 1e-6)
            break;
        pn = p - (T1 - T) / slope;
    }
    return pn;
}

// Newton on p at constant x for T, with a forward difference over DELTAP. An iterate outside
// [PLGEN, restartCeiling] restarts the search at restartBase + n * restartStep for the n-th restart.
template <class Fluid>
double Refrigerant<Fluid>::p_TxSearch(double T, double x, double &Tlast, double start, double restartCeiling,
                                      double restartBase, double restartStep) const {
    double p = start;
    double pn = 0.0;
    // T is wanted at the last Newton iterate only, so remember where that is instead of evaluating it
    // every step (a restart may move pn afterwards).
    double pLastIterate = p;
    int restarts = 0;
    GenQualityLine<Fluid> line(2, x);
    for (int step = 0; std::fabs(pn - p) > 1e-6 * p && step < iterationTol::iterNumber; ++step) {
        if (pn < Fluid::PLGEN || pn > restartCeiling) {
            pn = restartBase + restarts * restartStep;
            ++restarts;
        }
        if (step > 0)
            p = pn;
        const double T1 = line.value(p);
        const double slope = (line.value(p + Fluid::DELTAP) - T1) / Fluid::DELTAP;
        if (slope == 0.0)
            break;
        pn = p - (T1 - T) / slope;
        pLastIterate = pn;
    }
    Tlast = line.value(pLastIterate);
    return limit(pn, Fluid::PLGEN, Fluid::PUGEN);
}

// Upward from the bottom of the table, restarting one DELTAP higher each time.
template <class Fluid> double Refrigerant<Fluid>::p_TxLowerSearch(double T, double x, double &Tlast) const {
    const double start = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - Fluid::DELTAP : Fluid::PLGEN;
    return p_TxSearch(T, x, Tlast, start, Fluid::PUGEN, Fluid::PLGEN, Fluid::DELTAP);
}

// Downward from the top, restarting one DELTAP lower each time; iterates between PUGEN and PSEUDO are
// extrapolated, not restarted.
template <class Fluid> double Refrigerant<Fluid>::p_TxUpperSearch(double T, double x, double &Tlast) const {
    const double start = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO + Fluid::DELTAP : Fluid::PUGEN - Fluid::DELTAP;
    return p_TxSearch(T, x, Tlast, start, Fluid::PSEUDO, Fluid::PUGEN, -Fluid::DELTAP);
}

template <class Fluid>
template <class F>
double Refrigerant<Fluid>::newtonPressure(F f, double target, double pStart, double dp, int maxSteps,
                                          bool absTolerance) {
    double p = pStart;
    double pn = 0.0;
    for (int step = 0; step < maxSteps; ++step) {
        const double tol = absTolerance ? std::fabs(1e-6 * p) : 1e-6 * p;
        if (!(std::fabs(pn - p) > tol))
            break;
        if (step > 0)
            p = pn;
        const double f1 = f(p);
        const double slope = (f(p + dp) - f1) / dp;
        if (slope == 0.0)
            break;
        pn = p - (f1 - target) / slope;
    }
    return pn;
}

template <class Fluid> double Refrigerant<Fluid>::p_dTshxSearch(double dTsh, double x) const {
    const double pStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - 1000.0 : Fluid::PUGEN - 1000.0;
    GenQualityLine<Fluid> temperature(2, x), saturation(3, x);
    auto superheat = [&temperature, &saturation](double p) { return temperature.value(p) - saturation.value(p); };
    return newtonPressure(superheat, dTsh, pStart, 1000.0, 20, true);
}

template <class Fluid>
template <class CurveA, class CurveB, class Accept>
int Refrigerant<Fluid>::crossCurves(CrossingPoints &pts, int maxSteps, CurveA curveA, CurveB curveB, Accept accept,
                                    bool &stagnationFailed) {
    stagnationFailed = false;
    auto goesOn = [&pts] { return std::fabs(pts.P2.p - pts.P1.p) > 1e-6 * pts.P1.p; };
    int steps = 0;
    while (goesOn() && steps < maxSteps) {
        ++steps;
        const double pStart = pts.P1.p;
        pts.P1.x = curveA(pts.P1.p);
        pts.P2.p = curveB(pts.P1.x);
        pts.P2.x = pts.P1.x;
        pts.P3.p = pts.P2.p;
        pts.P3.x = curveA(pts.P2.p);
        pts.P4.p = curveB(pts.P3.x);
        pts.P4.x = pts.P3.x;
        if (pts.P3.x == pts.P1.x || pts.P4.x == pts.P2.x) {
            // Secants through coincident points have no slope: accept P2 only if it reproduces the inputs.
            if (accept(pts.P2.p, pts.P2.x))
                pts.P1.p = pts.P2.p;
            else
                stagnationFailed = true;
            break;
        }
        px_4px(&pts.P1, pts.P1, pts.P2, pts.P3, pts.P4);
        // A step depends on P1.p alone (the curves only write the status). A step that hands back its own
        // P1.p bit for bit (parallel secants, or a curve that is not a number) repeats itself with the same
        // points and status writes until the step limit, so take the limit's outcome at once.
        if (solve_detail::sameBits(pts.P1.p, pStart)) {
            if (goesOn())
                steps = maxSteps;
            break;
        }
    }
    return steps;
}

} // namespace RefrigerantProperties
