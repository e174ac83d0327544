#pragma once
// State (p, x) from two properties of which neither is the temperature: (h, s), (h, dTsh), (s, dTsh),
// (v, dTsh), (v, s), (h, v).
//
// Three techniques: a Newton search on p along the line of constant h (h, s); two Newton searches on p for
// the superheat along the line of the other property, followed by a range test (h, dTsh), (s, dTsh); and the
// secant crossing of two curves in the (x, p) plane, retried with the roles of the inputs exchanged when the
// first crossing fails (v, dTsh), (v, s), (h, v).
#include <cmath>

#include "solve_T.h"

namespace RefrigerantProperties {

template <class Fluid> void Refrigerant<Fluid>::px_hs(double h, double s, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::enthalpy(h, 1e-6), state_detail::entropy(s, 1e-6));
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    double p = Fluid::PLGEN;
    double pn = solve_detail::kManyStates; // outside the table: the first step takes the ladder's n = 0
    int restarts = 0;
    double sFound = this->s_ph(p, h);
    for (int step = 0; std::fabs(pn - p) > std::fabs(1e-6 * p) && step < 20; ++step) {
        if (pn < Fluid::PLGEN || pn > Fluid::PUGEN) {
            pn = Fluid::PUGEN - restarts * 1000.0;
            ++restarts;
        }
        if (step > 0)
            p = pn;
        const double s1 = this->s_ph(p, h);
        const double slope = (this->s_ph(p + 1000.0, h) - s1) / 1000.0;
        if (std::fabs(slope) < 1e-6)
            break;
        pn = p - (s1 - s) / slope;
        sFound = this->s_ph(pn, h);
    }
    p = pn;
    result->p = p;
    result->x = this->x_ph(p, h);

    const double hl = p > Fluid::PSEUDO ? this->h_px(Fluid::PSEUDO, 0.0) : this->h_px(p, 0.0);
    if (hl > h) // subcooled liquid, where entropy barely depends on pressure
        status = multipleSolution_MulPhase;
    // The negated test also rejects an entropy that is not a number.
    if (!(std::fabs(sFound - s) <= std::fabs(1e-6 * s))) {
        status = maximumIterations;
        result->p = solve_detail::kNoState;
        result->x = solve_detail::kNoState;
    }
}

template <class Fluid>
template <class Superheat, class JumpA, class JumpB, class RangeValue, class ResultQuality>
void Refrigerant<Fluid>::solveSuperheatAlongLine(double y, double dTsh, Superheat superheat, int limitA, JumpA jumpA,
                                                 double newStartB, bool ladderB, int limitB, JumpB jumpB,
                                                 RangeValue rangeValue, ResultQuality resultQuality,
                                                 pxProperties *result, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    const double pTop = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO : Fluid::PUGEN;
    if (std::fabs(dTsh) < 1e-6) {
        // Saturated: every pressure fits.
        result->p = Fluid::PLGEN;
        result->x = 1.0;
        status = multipleSolution_2ph;
        return;
    }
    const double metTol = std::fabs(0.001 * dTsh);

    // One Newton search for superheat(p) = dTsh. dLast receives the superheat at the last iterate.
    auto search = [&](double pStart, double pnStart, bool ladder, int maxSteps, auto jump, double &dLast) {
        double p = pStart;
        double pn = pnStart;
        dLast = superheat(p);
        int restarts = 0;
        // The steps after a jump depend only on the jump target and the restart count (the pressure before
        // the jump enters nothing but the loop test). The target is fixed, so a search that keeps missing the
        // superheat comes back to the same pair, and from there its steps, lookups and status writes repeat
        // with the same period until the step limit.
        int lastJumpStep = -1;
        double lastJumpTarget = 0.0;
        int lastJumpRestarts = 0;
        for (int step = 0; std::fabs(pn - p) > std::fabs(1e-6 * p) && step < maxSteps; ++step) {
            if (ladder && (pn < Fluid::PLGEN || pn > Fluid::PSEUDO)) {
                pn = Fluid::PSEUDO - restarts * 1000.0;
                ++restarts;
            }
            if (step > 0)
                p = pn;
            const double d1 = superheat(p);
            const double slope = (superheat(p + 1000.0) - d1) / 1000.0;
            if (std::fabs(slope) < 1e-6) {
                dLast = d1;
                pn = p;
                if (std::fabs(dLast - dTsh) < metTol) {
                    // Met where the superheat no longer depends on pressure.
                    status = multipleSolution_MulPhase;
                    break;
                }
                pn = jump();
                if (lastJumpStep >= 0 && solve_detail::sameBits(pn, lastJumpTarget) && restarts == lastJumpRestarts) {
                    // Skip whole periods of the cycle; the remaining steps run as usual.
                    const int period = step - lastJumpStep;
                    step += (maxSteps - 1 - step) / period * period;
                }
                lastJumpStep = step;
                lastJumpTarget = pn;
                lastJumpRestarts = restarts;
                continue;
            }
            pn = p - (d1 - dTsh) / slope;
            dLast = superheat(pn);
        }
        return pn;
    };

    double dA = 0.0;
    const double pA = search(Fluid::PLGEN, solve_detail::kManyStates, false, limitA, jumpA, dA);
    double dB = 0.0;
    const double pB = search(pTop - 1000.0, newStartB, ladderB, limitB, jumpB, dB);

    const bool metA = std::fabs(dA - dTsh) < metTol;
    const bool metB = std::fabs(dB - dTsh) < metTol;
    double p = solve_detail::kNoState;
    if (metA && metB) {
        p = pA;
        if (std::fabs(pA - pB) > std::fabs(1e-6 * pA))
            status = multipleSolution_MulPhase; // two different states
    } else if (metA) {
        p = pA;
    } else if (metB) {
        p = pB;
    } else {
        status = maximumIterations;
    }

    // y must lie within the range this superheat spans between the bottom and the top of the table.
    const double yTop = rangeValue(pTop);
    const double yBottom = rangeValue(Fluid::PLGEN);
    const double span = (y - yBottom) * (y - yTop);
    if (span > 0.0)
        status = multipleSolution_MulPhase;
    else if (std::fabs(yBottom - yTop) < std::fabs(1e-6 * yTop) && std::fabs(span) < std::fabs(1e-6 * yTop))
        status = multipleSolution_MulPhase;

    result->p = p;
    result->x = resultQuality(p);
}

template <class Fluid>
void Refrigerant<Fluid>::px_hdTsh(double h, double dTsh, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::enthalpy(h, 1e-6), state_detail::superheat(dTsh, 1e-3, 0.0));
    status = 0;
    // One quality and one pass for both temperatures: the same numbers as T_ph - Ts_ph.
    auto superheat = [this, h](double p) { return this->dTsh_ph(p, h); };
    auto jumpA = [this, h, dTsh]() { return dTsh > 0.0 ? this->p_hx(h, 0.0) - 1000.0 : this->p_hx(h, 0.0); };
    auto jumpB = [this, h, dTsh]() { return dTsh > 0.0 ? Fluid::PSEUDO - 1000.0 : this->p_hx(h, 0.0); };
    auto rangeValue = [this, dTsh](double p) {
        int local = 0;
        return this->h_px(p, this->qualitySearch_pdTsh(p, dTsh, local));
    };
    auto resultQuality = [this, h](double p) { return this->x_ph(p, h); };
    solveSuperheatAlongLine(h, dTsh, superheat, 20, jumpA, 0.0, true, 100, jumpB, rangeValue, resultQuality, result,
                            status);
}

template <class Fluid>
void Refrigerant<Fluid>::px_sdTsh(double s, double dTsh, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(*this, result, status, state_detail::entropy(s, 1e-6),
                                                                  state_detail::superheat(dTsh, 1e-3, 0.0));
    // The status is shared with the entropy quality search, which resets it on every call.
    auto superheat = [this, s, &status](double p) {
        const double xs = this->qualitySearch_ps(p, s, status);
        return this->dTsh_px(p, xs);
    };
    auto jump = [this, s, dTsh]() { return dTsh > 0.0 ? this->p_sx(s, 1.0) : this->p_sx(s, 0.0); };
    auto rangeValue = [this, dTsh](double p) {
        int local = 0;
        return this->s_px(p, this->qualitySearch_pdTsh(p, dTsh, local));
    };
    auto resultQuality = [this, s](double p) {
        int local = 0;
        return this->qualitySearch_ps(p, s, local);
    };
    solveSuperheatAlongLine(s, dTsh, superheat, 50, jump, solve_detail::kManyStates, false, 50, jump, rangeValue,
                            resultQuality, result, status);
}

template <class Fluid>
template <class CurveA1, class CurveB1, class CurveA2, class CurveB2, class Accept>
void Refrigerant<Fluid>::crossWithFallback(double firstP1, double firstP2, CurveA1 curveA1, CurveB1 curveB1,
                                           CurveA2 curveA2, CurveB2 curveB2, Accept accept, bool checkSecondAtP1,
                                           bool liquidCheck, pxProperties *result, int &status) {
    using namespace ErrorFlagNum::NonConvergence;
    const int stepLimit = iterationTol::iterNumber;
    CrossingPoints pts;
    pts.P1.p = firstP1;
    pts.P2.p = firstP2;
    bool stagnated = false;
    int steps = crossCurves(pts, stepLimit, curveA1, curveB1, accept, stagnated);
    bool failed = stagnated;
    if (stagnated)
        status = multipleSolution_MulPhase;
    if (steps >= stepLimit && !accept(pts.P2.p, pts.P1.x))
        failed = true;

    bool checkAtP1 = false;
    if (failed) {
        pts.P1.p = Fluid::PLGEN; // the other points keep their values
        steps = crossCurves(pts, stepLimit, curveA2, curveB2, accept, stagnated);
        if (stagnated)
            status = multipleSolution_MulPhase;
        checkAtP1 = checkSecondAtP1;
    }
    const double pCheck = checkAtP1 ? pts.P1.p : pts.P2.p;
    if (steps >= stepLimit && !accept(pCheck, pts.P1.x))
        status = maximumIterations;
    if (liquidCheck && pts.P1.x < 0.0 && !accept(pts.P2.p, pts.P1.x))
        status = multipleSolution_MulPhase;
    *result = pts.P1;
    state_detail::flagUnsolved(*result, status);
}

template <class Fluid> void Refrigerant<Fluid>::px_hv(double h, double v, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::enthalpy(h, 1e-6), state_detail::volume(v, 1e-6));
    status = 0;
    auto accept = [this, h, v](double p, double x) {
        return std::fabs(this->h_px(p, x) - h) <= std::fabs(1e-6 * h) && std::fabs(FGenPro_PX(4, p, x) - v) <= 1e-6 * v;
    };
    auto xOfEnthalpy = [this, h](double p) { return this->x_ph(p, h); };
    auto pOfVolume = [this, v](double x) { return this->p_vx(v, x); };
    auto xOfVolume = [this, v, &status](double p) { return this->qualitySearch_pv(p, v, status); };
    auto pOfEnthalpy = [this, h](double x) { return this->p_hx(h, x); };
    crossWithFallback(Fluid::PLGEN, 1.0, xOfEnthalpy, pOfVolume, xOfVolume, pOfEnthalpy, accept, false, true, result,
                      status);
}

template <class Fluid> void Refrigerant<Fluid>::px_vs(double v, double s, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(*this, result, status, state_detail::volume(v, 1e-6),
                                                                  state_detail::entropy(s, 1e-6));
    status = 0;
    auto accept = [this, s, v](double p, double x) {
        return std::fabs(this->s_px(p, x) - s) <= std::fabs(1e-6 * s) && std::fabs(FGenPro_PX(4, p, x) - v) <= 1e-6 * v;
    };
    auto xOfEntropy = [this, s, &status](double p) { return this->qualitySearch_ps(p, s, status); };
    auto pOfVolume = [this, v](double x) { return this->p_vx(v, x); };
    auto xOfVolume = [this, v, &status](double p) { return this->qualitySearch_pv(p, v, status); };
    auto pOfEntropy = [this, s](double x) { return this->p_sx(s, x); };
    crossWithFallback(Fluid::PLGEN, 1.0, xOfEntropy, pOfVolume, xOfVolume, pOfEntropy, accept, false, true, result,
                      status);
}

template <class Fluid> void Refrigerant<Fluid>::px_vdTsh(double v, double dTsh, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(*this, result, status, state_detail::volume(v, 1e-6),
                                                                  state_detail::superheat(dTsh, 1e-6, 0.0));
    using namespace ErrorFlagNum::NonConvergence;
    const double vvPseudo = FGenPro_PX(4, Fluid::PSEUDO, 1.0);
    const double vlPseudo = FGenPro_PX(4, Fluid::PSEUDO, 0.0);
    if (dTsh == 0.0) {
        status = multipleSolution_2ph;
        *result = {Fluid::PSEUDO, 1.0};
        return;
    }
    if (dTsh > 0.0 && v < vvPseudo) { // no superheated vapour is that dense
        status = noSolution;
        *result = {Fluid::PSEUDO, 1.0};
        return;
    }
    if (dTsh < 0.0 && v > vlPseudo) { // no subcooled liquid is that light
        status = noSolution;
        *result = {Fluid::PSEUDO, 0.0};
        return;
    }
    auto accept = [this, dTsh, v](double p, double x) {
        return std::fabs(this->dTsh_px(p, x) - dTsh) <= std::fabs(1e-6 * dTsh) &&
               std::fabs(FGenPro_PX(4, p, x) - v) <= 1e-6 * v;
    };
    auto xOfSuperheat = [this, dTsh, &status](double p) { return this->qualitySearch_pdTsh(p, dTsh, status); };
    auto pOfVolume = [this, v](double x) { return this->p_vx(v, x); };
    auto xOfVolume = [this, v, &status](double p) { return this->qualitySearch_pv(p, v, status); };
    auto pOfSuperheat = [this, dTsh](double x) { return this->p_dTshx(dTsh, x); };
    const double firstP1 = dTsh > 0.0 ? Fluid::PUGEN : Fluid::PLGEN;
    const double firstP2 = dTsh > 0.0 ? 1.0 : Fluid::PSEUDO;
    crossWithFallback(firstP1, firstP2, xOfSuperheat, pOfVolume, xOfVolume, pOfSuperheat, accept, true, false, result,
                      status);
}

} // namespace RefrigerantProperties
