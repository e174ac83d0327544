#pragma once
// State (p, x) from a temperature and a second property: (T, Ts), (T, dTsh), (T, h), (T, s), (T, v) and
// the saturation-temperature family (Ts, h), (Ts, v), (Ts, s).
//
// At fixed T a compressed liquid or an ideal-gas-like vapour hardly changes h, s or v with pressure, and
// two-phase states share one temperature. Each solver therefore sorts the inputs into the cases it can
// tell apart, answers the degenerate ones with a status code and iterates only in the remaining case.
#include <algorithm>
#include <cmath>
#include <limits>

#include "solve_common.h"
#include "status_trust.h"

namespace RefrigerantProperties {
namespace state_detail {

// A search fed with a value that is not a number ends at once with a state that is not a number; report
// that as "no solution" rather than as success. Codes already set are kept.
inline void flagUnsolved(const pxProperties &state, int &status) {
    if (status == 0 && (std::isnan(state.p) || std::isnan(state.x)))
        status = ErrorFlagNum::NonConvergence::noSolution;
}

} // namespace state_detail

template <class Fluid> void Refrigerant<Fluid>::px_TTs(double T, double Ts, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::temperatureRelative(T, 1e-5), state_detail::saturationTemperature(Ts), Ts);
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    const double TsTop = this->T_px(Fluid::PSEUDO, 1.0); // the highest saturation temperature covered
    if (Ts > TsTop) {
        status = noSolution;
        result->p = Fluid::PSEUDO;
        result->x = 1.0;
        return;
    }
    const double tol = std::fabs(1e-6 * T);
    if (std::fabs(T - Ts) < tol) {
        // Saturated: the quality is not fixed by T and Ts.
        status = multipleSolution_2ph;
        result->x = 1.0;
        result->p = this->p_Tx(Ts, 1.0);
        return;
    }
    double p = 0.0;
    double x = 0.0;
    bool contradiction = false;
    if (T > Ts + tol) {
        p = this->p_Tx(Ts, 1.0);
        x = this->x_ph(p, this->h_pT(p, T));
        contradiction = x < 1.0;
    } else if (T < Ts - tol) {
        p = this->p_Tx(Ts, 0.0);
        x = this->x_ph(p, this->h_pT(p, T));
        contradiction = x > 0.0;
        // h_pT takes a T within 1e-5 relative of the saturation temperature for saturated vapour, so a liquid
        // this close to saturation would read as a contradiction: it is saturated liquid.
        const double Tl = this->T_px(p, 0.0);
        if (contradiction && std::fabs(T - Tl) < 1e-5 * Tl) {
            x = 0.0;
            contradiction = false;
        }
    } else {
        // Unordered inputs (not a number): no case applies, so no state is found.
        contradiction = true;
    }
    if (contradiction) {
        status = noSolution;
        result->p = solve_detail::kNoState;
        result->x = solve_detail::kNoState;
        return;
    }
    result->p = p;
    result->x = x;
}

template <class Fluid>
void Refrigerant<Fluid>::px_TdTsh(double T, double dTsh, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(*this, result, status,
                                                                  state_detail::temperatureRelative(T, 1e-5),
                                                                  state_detail::superheat(dTsh, 1e-5, 0.001), T - dTsh);
    pxProperties found = *result;
    this->px_TTs(T, T - dTsh, &found, status);
    *result = found;
}

template <class Fluid> void Refrigerant<Fluid>::px_Th(double T, double h, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::temperatureWithin(T, 5e-5), state_detail::enthalpy(h, 1e-6));
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    const double hlPseudo = this->h_px(Fluid::PSEUDO, 0.0);
    const double hvPseudo = this->h_px(Fluid::PSEUDO, 1.0);
    const double hTop = this->h_pT(Fluid::PUGEN, T);
    const double hBottom = this->h_pT(Fluid::PLGEN, T);
    const double p0 = this->p_Tx(T, 0.0);
    const double p1 = this->p_Tx(T, 1.0);
    double hl = this->h_px(p0, 0.0);
    double hv = this->h_px(p1, 1.0);
    if (p0 > Fluid::PSEUDO) {
        hl = hlPseudo;
        hv = hvPseudo;
    }

    if (std::fabs(h - hl) < std::fabs(5e-5 * hl)) {
        // The compressed-liquid states at T all have about this enthalpy.
        result->p = p0;
        result->x = 0.0;
        status = multipleSolution_Liquid;
    } else if (std::fabs(h - hBottom) < std::fabs(5e-5 * hBottom)) {
        // So do the low-pressure vapour states at T.
        result->p = Fluid::PLGEN;
        result->x = this->x_ph(Fluid::PLGEN, h);
        status = multipleSolution_Vapor;
    } else {
        status = 0;
        double p = h - hv >= std::fabs(1e-6 * hv) ? p0 - 1000.0 : p0;
        double pn = 0.0;
        int restarts = 0;
        for (int step = 0; std::fabs(pn - p) > std::fabs(1e-6 * p) && step < 50; ++step) {
            if (pn < Fluid::PLGEN || pn > Fluid::PUGEN) {
                pn = Fluid::PLGEN + restarts * 1000.0;
                ++restarts;
            }
            if (step > 0)
                p = pn;
            const double T1 = this->T_ph(p, h);
            const double slope = (this->T_ph(p + 1000.0, h) - T1) / 1000.0;
            if (std::fabs(slope) < 1e-7) {
                pn = p;
                if (std::fabs(this->T_ph(p, h) - T) < 5e-5)
                    break;
                pn = p + 50.0 * 1000.0; // flat stretch that misses T: jump upward and go on
                continue;
            }
            pn = p - (T1 - T) / slope;
        }
        p = limit(pn, Fluid::PLGEN, Fluid::PUGEN);
        const double x = this->x_ph(p, h);
        // The negated test also rejects a state that is not a number.
        if (!(std::fabs(this->T_px(p, x) - T) <= 5e-5)) {
            status = noSolution;
            result->p = solve_detail::kNoState;
            result->x = solve_detail::kNoState;
        } else {
            result->p = p;
            result->x = x;
        }
    }
    // An enthalpy that does not exceed its value at T and the top of the table fits many liquid states.
    if (hTop > hl && h - hTop < std::fabs(5e-5 * hTop))
        status = multipleSolution_Sup;
}

template <class Fluid> void Refrigerant<Fluid>::px_Ts(double T, double s, pxProperties *result, int &status) const {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::temperatureRelative(T, 1e-5), state_detail::entropy(s, 1e-3));
    using namespace ErrorFlagNum::NonConvergence;
    this->qualitySearch_ps(Fluid::PLGEN, s, status); // sets the status only; the quality is not used
    // A step starts where the previous one checked its new pressure: that state is not evaluated twice.
    double pLast = 0.0, sLast = 0.0;
    bool evaluated = false;
    auto entropyOnIsotherm = [T, &pLast, &sLast, &evaluated](double p) {
        if (evaluated && solve_detail::sameBits(p, pLast))
            return sLast;
        GenLine<Refrigerant, Fluid> line(2, p);
        pLast = p;
        sLast = line.valueOf(6, x_pTOn(line, p, T));
        evaluated = true;
        return sLast;
    };

    double p = Fluid::PLGEN;
    double pn = solve_detail::kManyStates; // outside the table: the first step takes the ladder's n = 0
    int restarts = 0;
    double sFound = entropyOnIsotherm(p);
    for (int step = 0; std::fabs(pn - p) > std::fabs(1e-6 * p) && step < 20; ++step) {
        if (pn < Fluid::PLGEN || pn > Fluid::PUGEN) {
            pn = Fluid::PUGEN - restarts * 1000.0;
            ++restarts;
        }
        if (step > 0)
            p = pn;
        const double s1 = entropyOnIsotherm(p);
        const double slope = (entropyOnIsotherm(p + 1000.0) - s1) / 1000.0;
        if (std::fabs(slope) < 1e-6)
            break;
        pn = p - (s1 - s) / slope;
        sFound = entropyOnIsotherm(pn);
    }
    p = pn;
    result->p = p;
    result->x = this->x_pT(p, T);

    const double Tl = p > Fluid::PSEUDO ? this->T_px(Fluid::PSEUDO, 0.0) : this->T_px(p, 0.0);
    if (Tl > T) // subcooled liquid, where entropy barely depends on pressure
        status = multipleSolution_MulPhase;
    if (!(std::fabs(sFound - s) <= std::fabs(0.001 * s))) {
        status = multipleSolution_MulPhase;
        result->p = solve_detail::kNoState;
        result->x = solve_detail::kNoState;
    }
}

template <class Fluid> void Refrigerant<Fluid>::px_Tv(double T, double v, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::temperatureRelative(T, 1e-6), state_detail::volume(v, 1e-6));
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    auto volume = [](double p, double x) { return FGenPro_PX(4, p, x); };
    auto reproduces = [this, T, v, volume](double p, double x) {
        return std::fabs(this->T_px(p, x) - T) <= 1e-6 * T && std::fabs(v - volume(p, x)) <= 1e-6 * v;
    };

    const double TsPseudo = this->Ts_px(Fluid::PSEUDO, 1.0);
    const double vvPseudo = volume(Fluid::PSEUDO, 1.0);
    const double xvPseudo = this->qualitySearch_pv(Fluid::PSEUDO, v, status);
    const double p1 = this->p_Tx(T, 1.0);
    const double vv1 = volume(p1, 1.0);
    const double vlPseudo = volume(Fluid::PSEUDO, 0.0);

    double pStart = 0.0;
    bool volumeFirst = false; // mode 2: curve A from v, curve B from T
    if (T > TsPseudo) {
        pStart = Fluid::PSEUDO;
        if (v < vvPseudo) {
            volumeFirst = true;
        } else if (xvPseudo > 5.0) {
            pStart = Fluid::PLGEN;
        }
    } else if (v == vv1) {
        result->p = p1;
        result->x = 1.0;
        return;
    } else if (v > vv1) {
        pStart = p1;
    } else {
        pStart = std::max(this->p_Tx(T, 0.0), Fluid::PLGEN);
        volumeFirst = true;
    }

    double pRef = pStart; // picks the start of the Newton search of curve B in the volume-first pair
    auto xOfTemperature = [this, T](double p) { return this->x_pT(p, T); };
    auto pOfVolume = [this, v](double x) { return this->p_vx(v, x); };
    auto xOfVolume = [this, v, &status](double p) { return this->qualitySearch_pv(p, v, status); };
    auto pOfTemperature = [this, T, &pRef](double x) { return this->p_Tx_InitialV(pRef, T, x); };

    CrossingPoints pts;
    pts.P1 = {pStart, 0.0};
    pts.P2.p = 1.0;
    bool stagnated = false;
    int steps = 0;
    if (!volumeFirst) {
        steps = crossCurves(pts, iterationTol::iterNumber, xOfTemperature, pOfVolume, reproduces, stagnated);
        if (stagnated)
            status = multipleSolution_MulPhase;
        if (stagnated || std::fabs(pts.P1.x - pts.P2.x) > 0.001) {
            if (xvPseudo > 5.0) {
                pts.P1.p = Fluid::PLGEN;
                pRef = Fluid::PLGEN;
            } else {
                pts.P1.p = Fluid::PSEUDO;
            }
            pts.P2.p = 1.0;
            steps = crossCurves(pts, 200, xOfVolume, pOfTemperature, reproduces, stagnated);
            if (stagnated)
                status = multipleSolution_MulPhase;
        }
    } else {
        steps = crossCurves(pts, iterationTol::iterNumber, xOfVolume, pOfTemperature, reproduces, stagnated);
        if (stagnated) {
            status = multipleSolution_MulPhase;
            pts.P1.p = Fluid::PLGEN;
            pts.P2.p = 1.0;
            steps = crossCurves(pts, 200, xOfTemperature, pOfVolume, reproduces, stagnated);
            if (stagnated)
                status = multipleSolution_MulPhase;
        }
    }

    const bool found = reproduces(pts.P2.p, pts.P1.x);
    if (steps >= iterationTol::iterNumber && !found)
        status = maximumIterations;
    if (v < vlPseudo && !found) // denser than saturated liquid at PSEUDO
        status = noSolution;
    *result = pts.P1;
    state_detail::flagUnsolved(*result, status);
}

template <class Fluid>
template <class SatVapourValue, class Quality>
void Refrigerant<Fluid>::solveAlongSaturationTemperature(double Ts, double y, SatVapourValue satVapourValue,
                                                         Quality quality, bool qualityBeforeLoop, pxProperties *result,
                                                         int &status) const {
    const double TsTop = this->Ts_px(Fluid::PSEUDO, 1.0);
    const double TsTopLiquid = this->Ts_px(Fluid::PSEUDO, 0.0);
    if (!(Ts <= TsTop)) { // also a Ts that is not a number
        // The quality goes first: a quality solver that shares the status resets it on entry.
        const double x = quality(Fluid::PSEUDO, y);
        status = ErrorFlagNum::outRange::outUpper::Tsout;
        result->p = Fluid::PSEUDO;
        result->x = x;
        return;
    }
    if (Ts >= TsTopLiquid) {
        result->x = quality(Fluid::PSEUDO, y);
        result->p = Fluid::PSEUDO;
        state_detail::flagUnsolved(*result, status);
        return;
    }
    const double pv = this->p_Tx(Ts, 1.0);
    const double pl = this->p_Tx(Ts, 0.0);
    double p = y >= satVapourValue(pv) ? pv : pl;
    double x = qualityBeforeLoop ? quality(p, y) : std::numeric_limits<double>::quiet_NaN();
    // p_Tsx takes a quality beyond the saturated line as the line itself, so off the dome it gives the
    // pressure just found for that line again: no need to search for it a second time.
    auto saturationPressure = [this, Ts, pv, pl](double xq) {
        if (xq > 1.0)
            return pv;
        if (xq < 0.0)
            return pl;
        return this->p_Tsx(Ts, xq);
    };
    double pn = 1.0;
    int step = 0;
    for (; std::fabs(pn - p) > 1e-6 * p && step < iterationTol::iterNumber; ++step) {
        if (step > 0)
            p = pn;
        x = quality(p, y);
        pn = saturationPressure(x);
    }
    if (step == iterationTol::iterNumber)
        status = ErrorFlagNum::NonConvergence::maximumIterations;
    result->p = pn;
    result->x = x;
    state_detail::flagUnsolved(*result, status);
}

template <class Fluid> void Refrigerant<Fluid>::px_Tsh(double Ts, double h, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::saturationTemperature(Ts), state_detail::enthalpy(h, 1e-6), Ts);
    status = 0;
    auto hsvAt = [this](double p) { return this->hsv_px(p, 1.0); };
    auto quality = [this](double p, double hh) { return this->x_ph(p, hh); };
    solveAlongSaturationTemperature(Ts, h, hsvAt, quality, true, result, status);
}

template <class Fluid> void Refrigerant<Fluid>::px_Tsv(double Ts, double v, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::saturationTemperature(Ts), state_detail::volumeFromQualitySearch(v), Ts);
    auto vvAt = [](double p) { return FGenPro_PX(4, p, 1.0); };
    auto quality = [this, &status](double p, double vv) { return this->qualitySearch_pv(p, vv, status); };
    solveAlongSaturationTemperature(Ts, v, vvAt, quality, false, result, status);
}

template <class Fluid> void Refrigerant<Fluid>::px_Tss(double Ts, double s, pxProperties *result, int &status) {
    const state_detail::SolverVerdict<Refrigerant, Fluid> verdict(
        *this, result, status, state_detail::saturationTemperature(Ts), state_detail::entropy(s, 1e-6), Ts);
    auto ssvAt = [this](double p) { return this->ssv_px(p, 1.0); };
    auto quality = [this, &status](double p, double ss) { return this->qualitySearch_ps(p, ss, status); };
    solveAlongSaturationTemperature(Ts, s, ssvAt, quality, false, result, status);
}

} // namespace RefrigerantProperties
