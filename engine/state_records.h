/*
 * Fills a property record for a state given by some other pair than (p, x), in steps that share
 * one status: find the missing p or x, evaluate the tables there, then in most methods compare the
 * state with the request. The two fill helpers do the evaluation and merge the codes, so the state
 * step has to run before them and the final check after them. Pairs with a pressure look up or
 * search for x; pairs with a quality search for p along the line of constant x; the rest call a
 * px_ solver and have no check of their own here. The (Ts, dTsh) pair is rewritten as (T, Ts), and
 * (Ts, x) goes through (T, x) on a saturated line.
 */
#pragma once
// State records: the state (p, x) found from another input pair, with every general property there
// (GenRefPropertiesAll) or the saturated-phase properties at its pressure (SatRefProperties).
//
// Status rules. A state step's code outranks the lookup's range code: the record is evaluated with a
// status of its own and that code is taken only when the state step left the caller's status at 0. A record
// whose state is a marker pressure (777777777, 999999999, 88888888) is still evaluated there.
#include <algorithm>
#include <cmath>

#include "solve_2prop.h"
#include "status_trust.h"

namespace RefrigerantProperties {

// The caller's status must already hold the code of the state step when this is called. p and x
// are copied as given, so a failed search leaves its marker pressure visible in the record.
template <class Fluid>
void Refrigerant<Fluid>::fillStateRecord(double p, double x, GenRefPropertiesAll *record, int &status) {
    GenRefProperties values;
    // The lookup writes to a status of its own; given the caller's directly, it could replace the
    // code of the state step before GetErrorCode has weighed the two.
    int lookupStatus = 0;
    this->computeGenValues_px(p, x, &values, lookupStatus);
    status = iteration::GetErrorCode(status, lookupStatus);
    // This runs after the merge, so it sees the combined code together with the state that was
    // really evaluated.
    state_detail::flagUnsolved(pxProperties{p, x}, status);
    record->p = p;
    record->x = x;
    record->T = values.T;
    record->Ts = values.Ts;
    record->v = values.v;
    record->h = values.h;
    record->s = values.s;
    record->Cp = values.Cp;
    record->mu = values.mu;
    record->lambda = values.lambda;
    record->CpCv = values.CpCv;
    record->n_is = values.n_is;
    record->c = values.c;
    record->dTglide = values.dTglide;
}

// Same merge of codes as in fillStateRecord, but the lookup writes straight into the caller's
// record and p and x are not stored separately.
template <class Fluid>
void Refrigerant<Fluid>::fillSatStateRecord(double p, double x, SatRefProperties *record, int &status) {
    int lookupStatus = 0;
    this->computeSatValues_px(p, x, record, lookupStatus);
    status = iteration::GetErrorCode(status, lookupStatus);
    state_detail::flagUnsolved(pxProperties{p, x}, status);
}

// ---- pairs with a given pressure ----

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ph(double p, double h, GenRefPropertiesAll *record, int &status) {
    // The lookup's code goes straight to the caller: there is no solver verdict to outrank it.
    const double x = this->x_ph(p, h);
    GenRefProperties values;
    this->computeGenValues_px(p, x, &values, status);
    state_detail::flagUnsolved(pxProperties{p, x}, status);
    *record = {p,         x,         values.T,      values.Ts,   values.v,    values.h, values.s,
               values.Cp, values.mu, values.lambda, values.CpCv, values.n_is, values.c, values.dTglide};
    // The h handed to the check is the one the tables give at (p, x), which is also the one kept
    // in the record; the requested h serves only as the target.
    status = state_detail::trustedRecordStatus<Fluid>(*this, status, p, x,
                                                      state_detail::reachedIn(state_detail::enthalpy(h, 1e-6), values.h));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ph(double p, double h, SatRefProperties *record, int &status) {
    // Saturated properties are taken at PSEUDO at the highest. x is searched at the same limited
    // pressure, because a quality found at p would not belong to the state evaluated at pSat.
    const double pSat = std::min(p, Fluid::PSEUDO);
    const double x = this->x_ph(pSat, h);
    this->computeSatValues_px(pSat, x, record, status);
    state_detail::flagUnsolved(pxProperties{pSat, x}, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::enthalpy(h, 1e-6));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pT(double p, double T, GenRefPropertiesAll *record, int &status) {
    // x_pT can return kXpTStepLimit, which is a signal and not a quality. It has to be replaced
    // before the lookup, here by the vapour end x = 1, and the code is set before fillStateRecord
    // so that it outranks the lookup's range code.
    double x = this->x_pT(p, T);
    if (x == solve_detail::kXpTStepLimit) {
        x = 1.0;
        status = ErrorFlagNum::NonConvergence::maximumIterations;
    }
    fillStateRecord(p, x, record, status);
    status = state_detail::trustedRecordStatus<Fluid>(
        *this, status, p, x, state_detail::reachedIn(state_detail::temperatureRelative(T, 1e-5), record->T));
}

// Newton search for the x at which T_px(p, x) equals T, started on the liquid or the vapour side
// of the two-phase band. It clears the caller's status first, and returns its last x even when it
// reports maximumIterations.
template <class Fluid> double Refrigerant<Fluid>::satQuality_pT(double p, double T, int &status) const {
    const double Tl = this->T_px(p, 0.0);
    status = 0;
    if (std::fabs(T - Tl) < 1e-6 * Tl) {
        status = ErrorFlagNum::NonConvergence::multipleSolution_2ph; // a saturated state has no unique quality
        return 1.0;
    }
    // A target below the temperature at x = 0 is searched from slightly negative x, any other from
    // x = 1. xn starts one unit away from xo only to make the loop condition true; the first pass
    // still evaluates at xo, since xo takes over xn from the second pass on.
    const bool subcooled = Tl > T;
    double xo = subcooled ? -2.0 * Fluid::XINCGEN : 1.0;
    double xn = xo + 1.0;
    double Tc = this->T_px(p, xo);
    int restarts = 0;
    // Stops when two successive x agree to 1e-6 of xo, or after 40 passes. A NaN in xn makes the
    // comparison false and also ends the loop.
    for (int i = 0; std::fabs(xn - xo) > std::fabs(1e-6 * xo) && i <= 39;) {
        ++i;
        if (0.0 < xn && xn < 1.0) { // inside the two-phase band: restart on the side of the target
            // Each restart begins further from the band, so the search does not return to the same
            // point: the vapour side uses 1, then 1 + XINCGEN, then 1 + 2 XINCGEN; the liquid side
            // 0, then -2 XINCGEN, then -4 XINCGEN.
            xn = subcooled ? -restarts * 2.0 * Fluid::XINCGEN : 1.0 + restarts * Fluid::XINCGEN;
            ++restarts;
        }
        if (i > 1)
            xo = xn;
        const double T0 = this->T_px(p, xo);
        // g is the negative slope of T over x, from a forward difference of 1e-6. With T0 = 300, a
        // slope of 50 per unit of x and a target of 310, g is -50 and the step is xn = xo + 0.2. A
        // flat temperature gives g = 0 and has to leave the loop before the division.
        const double g = -(this->T_px(p, xo + 1e-6) - T0) / 1e-6;
        if (g == 0.0)
            break;
        xn = xo - (T - T0) / g;
        Tc = this->T_px(p, xn);
    }
    // Judged by the temperature reached, not by how the loop ended. The negated form also reports
    // a NaN temperature as not converged.
    if (!(std::fabs(Tc - T) < 0.001))
        status = ErrorFlagNum::NonConvergence::maximumIterations;
    return xn;
}

// Unlike the general record, this one takes x from satQuality_pT and not from x_pT. The final
// check uses the same 0.001 on temperature that the search uses to accept its result.
template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pT(double p, double T, SatRefProperties *record, int &status) {
    const double pSat = std::min(p, Fluid::PSEUDO);
    const double x = satQuality_pT(pSat, T, status);
    fillSatStateRecord(pSat, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::temperatureWithin(T, 0.001));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pv(double p, double v, GenRefPropertiesAll *record, int &status) {
    const double x = this->qualitySearch_pv(p, v, status);
    fillStateRecord(p, x, record, status);
    // The table's v has to be saved before the requested v replaces it in the record; otherwise
    // the check would compare the input with itself and pass every time.
    const double reached = record->v;
    record->v = v;
    status = state_detail::trustedRecordStatus<Fluid>(
        *this, status, p, x, state_detail::reachedIn(state_detail::volumeFromQualitySearch(v), reached));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pv(double p, double v, SatRefProperties *record, int &status) {
    // A pressure above PSEUDO is limited silently: x_pv resets the status, so a 302 set here would not last.
    const double pSat = std::min(p, Fluid::PSEUDO);
    const double x = this->qualitySearch_pv(pSat, v, status);
    fillSatStateRecord(pSat, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::volumeFromQualitySearch(v));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_pdTsh(double p, double dTsh, GenRefPropertiesAll *record, int &status) {
    const double x = this->qualitySearch_pdTsh(p, dTsh, status);
    fillStateRecord(p, x, record, status);
    // T_px - Ts_px need not be the difference of the record's fields to the last bit: judged by lookups.
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::superheat(dTsh, 1e-6, 1e-6));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_pdTsh(double p, double dTsh, SatRefProperties *record, int &status) {
    const double x = this->qualitySearch_pdTsh(p, dTsh, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::superheat(dTsh, 1e-6, 1e-6));
}

// Works like the (p, v) record: the caller gets back exactly the s asked for, while the check
// judges the s the tables gave at the x found.
template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_ps(double p, double s, GenRefPropertiesAll *record, int &status) {
    const double x = this->qualitySearch_ps(p, s, status);
    fillStateRecord(p, x, record, status);
    const double reached = record->s;
    record->s = s;
    status = state_detail::trustedRecordStatus<Fluid>(*this, status, p, x,
                                                      state_detail::reachedIn(state_detail::entropy(s, 1e-6), reached));
}

// No reached value is passed on here: the check gets only the state and the target s, as in the
// other saturated records.
template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_ps(double p, double s, SatRefProperties *record, int &status) {
    const double x = this->qualitySearch_ps(p, s, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::entropy(s, 1e-6));
}

// ---- pairs solved by a state solver ----
// Each solver gets the caller's status and a state of the record's own.

#define VUV_SOLVER_STATE_RECORDS(pair)                                                                                 \
    template <class Fluid>                                                                                             \
    void Refrigerant<Fluid>::computeGenValues_##pair(double a, double b, GenRefPropertiesAll *record, int &status) {   \
        pxProperties state{0.0, 0.0};                                                                                  \
        this->px_##pair(a, b, &state, status);                                                                         \
        fillStateRecord(state.p, state.x, record, status);                                                             \
        state_detail::storeInputs_##pair(a, b, record);                                                                \
    }                                                                                                                  \
    template <class Fluid>                                                                                             \
    void Refrigerant<Fluid>::computeSatValues_##pair(double a, double b, SatRefProperties *record, int &status) {      \
        pxProperties state{0.0, 0.0};                                                                                  \
        this->px_##pair(a, b, &state, status);                                                                         \
        fillSatStateRecord(state.p, state.x, record, status);                                                          \
    }

// The general records of these pairs store the requested inputs, not the table's values at the state found.
namespace state_detail {
// An empty function for pairs whose records keep the table values, so that the record macro can
// call storeInputs_ for every pair without a special case.
#define VUV_STORE_NONE(pair)                                                                                           \
    inline void storeInputs_##pair(double, double, GenRefPropertiesAll *) {}
// The first input goes to fieldA and the second to fieldB, so the fields must be listed in the
// order of the pair's arguments. The call has to come after fillStateRecord, which writes the same
// fields.
#define VUV_STORE_TWO(pair, fieldA, fieldB)                                                                            \
    inline void storeInputs_##pair(double a, double b, GenRefPropertiesAll *r) {                                       \
        r->fieldA = a;                                                                                                 \
        r->fieldB = b;                                                                                                 \
    }
// In Tsh, Tsv and Tss the first input is stored in the field Ts, not in T. For vdTsh only v is
// stored, as the superheat is not among the fields fillStateRecord fills.
VUV_STORE_NONE(TTs)
VUV_STORE_NONE(Th)
VUV_STORE_NONE(TdTsh)
VUV_STORE_NONE(Ts)
VUV_STORE_NONE(hs)
VUV_STORE_NONE(hdTsh)
VUV_STORE_NONE(sdTsh)
VUV_STORE_TWO(Tv, T, v)
VUV_STORE_TWO(Tsh, Ts, h)
VUV_STORE_TWO(Tsv, Ts, v)
VUV_STORE_TWO(Tss, Ts, s)
VUV_STORE_TWO(vs, v, s)
VUV_STORE_TWO(hv, h, v)
inline void storeInputs_vdTsh(double v, double, GenRefPropertiesAll *r) { r->v = v; }
#undef VUV_STORE_NONE
#undef VUV_STORE_TWO
} // namespace state_detail

// Each line defines the general and the saturated method of one pair. They must stand below the
// storeInputs_ functions: the call is qualified and its arguments do not depend on Fluid, so the
// name is looked up where the template is defined.
VUV_SOLVER_STATE_RECORDS(TTs)
VUV_SOLVER_STATE_RECORDS(Th)
VUV_SOLVER_STATE_RECORDS(TdTsh)
VUV_SOLVER_STATE_RECORDS(Ts)
VUV_SOLVER_STATE_RECORDS(hs)
VUV_SOLVER_STATE_RECORDS(hdTsh)
VUV_SOLVER_STATE_RECORDS(sdTsh)
VUV_SOLVER_STATE_RECORDS(Tv)
VUV_SOLVER_STATE_RECORDS(Tsh)
VUV_SOLVER_STATE_RECORDS(Tsv)
VUV_SOLVER_STATE_RECORDS(Tss)
VUV_SOLVER_STATE_RECORDS(vdTsh)
VUV_SOLVER_STATE_RECORDS(vs)
VUV_SOLVER_STATE_RECORDS(hv)
#undef VUV_SOLVER_STATE_RECORDS

// ---- (Ts, dTsh): through the (T, Ts) records ----

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_TsdTsh(double Ts, double dTsh, GenRefPropertiesAll *record, int &status) {
    // The highest saturation temperature accepted is the one at PSEUDO on the line x = 1. Within
    // range the pair becomes T = Ts + dTsh: Ts = 350 with dTsh = 10 is solved as T = 360, Ts =
    // 350.
    const double TsTop = this->Ts_px(Fluid::PSEUDO, 1.0);
    status = 0;
    if (Ts > TsTop) {
        // Out of range: report 304 and give the state with this superheat above the highest Ts covered.
        status = ErrorFlagNum::outRange::outUpper::Tsout;
        // The substitute state is solved with a throwaway status, so that neither a success nor
        // another code from it replaces the range code reported to the caller.
        int local = 0;
        this->computeGenValues_TTs(TsTop + dTsh, TsTop, record, local);
        return;
    }
    this->computeGenValues_TTs(Ts + dTsh, Ts, record, status);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_TsdTsh(double Ts, double dTsh, SatRefProperties *record, int &status) {
    const double TsTop = this->Ts_px(Fluid::PSEUDO, 1.0);
    status = 0;
    // Same limit and same substitute state as in the general record: the superheat is kept and Ts
    // is lowered to TsTop, with the inner status dropped.
    if (Ts > TsTop) {
        status = ErrorFlagNum::outRange::outUpper::Tsout;
        int local = 0;
        this->computeSatValues_TTs(TsTop + dTsh, TsTop, record, local);
        return;
    }
    this->computeSatValues_TTs(Ts + dTsh, Ts, record, status);
}

// ---- pairs along a line of constant quality ----
// With x fixed only p is unknown, but the property need not be monotonic in p along the line: it can be
// met on a liquid-like and on a vapour-like branch. Several Newton searches run from different ends of the
// pressure range and a selection picks among them; multiple, pseudo-critical and missed states get codes.

template <class Fluid> double Refrigerant<Fluid>::pressureOnQualityLine_T(double T, double x, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    // The margin is relative to xPseudo: for xPseudo = 1.2, an x within 0.0012 of it counts as
    // lying on the line, and no search is run.
    const double xPseudo = this->x_pT(Fluid::PSEUDO, T);
    if (std::fabs(x - xPseudo) < std::fabs(0.001 * xPseudo)) {
        status = multipleSolution_Sup; // on the pseudo-critical line
        return Fluid::PSEUDO;
    }
    double TA = 0.0;
    double TB = 0.0;
    const double pA = p_TxLowerSearch(T, x, TA);
    const double pB = p_TxUpperSearch(T, x, TB);
    // A search counts as successful only if the temperature it left in TA or TB is within 0.001 of
    // T; the pressure it returns says nothing about that by itself.
    const bool metA = std::fabs(TA - T) < 0.001;
    const bool metB = std::fabs(TB - T) < 0.001;
    // Outside the band both searches may succeed at different pressures. They count as two
    // solutions when more than 1e-6 of pA apart, for example more than 1 at pA = 1000000; the sign
    // of x then picks the code, and the lower search's pressure is returned. With x from 0 to 1,
    // pA is preferred without such a report.
    if (x < 0.0 || x > 1.0) {
        if (metA && metB) {
            if (std::fabs(pA - pB) > 1e-6 * pA)
                status = x < 0.0 ? multipleSolution_Liquid : multipleSolution_Vapor;
            return pA;
        }
        if (metB)
            return pB;
        if (metA)
            return pA;
    } else {
        if (metA)
            return pA;
        if (metB)
            return pB;
    }
    // kNoState is returned in place of a pressure, and the callers still fill their record at it;
    // the status tells the two cases apart.
    status = maximumIterations;
    return solve_detail::kNoState;
}

template <class Fluid> double Refrigerant<Fluid>::pressureOnQualityLine_h(double h, double x, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    // An enthalpy within 0.1 % of the one at PSEUDO on this line is answered with PSEUDO itself
    // and a multiple-solution code, before any search.
    const double hPseudo = this->h_px(Fluid::PSEUDO, x);
    if (std::fabs(h - hPseudo) < std::fabs(0.001 * hPseudo)) {
        status = multipleSolution_Sup;
        return Fluid::PSEUDO;
    }
    GenQualityLine<Fluid> line(5, x);
    auto enthalpy = [&line](double p) { return line.value(p); };
    // The second search starts 1000 below the lower of PUGEN and PSEUDO. With PSEUDO = 3600000 and
    // PUGEN = 5000000 that is 3599000; the first search starts at PLGEN.
    const double pUpperStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - 1000.0 : Fluid::PUGEN - 1000.0;
    const double pA = newtonPressure(enthalpy, h, Fluid::PLGEN, 1000.0, iterationTol::iterNumber, false);
    const double pB = newtonPressure(enthalpy, h, pUpperStart, 1000.0, iterationTol::iterNumber, false);
    const double tol = std::fabs(1e-6 * h);
    // The line is evaluated again at each result, because newtonPressure returns a pressure even
    // where it missed. A NaN enthalpy compares false and counts as missed.
    const bool metA = std::fabs(enthalpy(pA) - h) < tol;
    const bool metB = std::fabs(enthalpy(pB) - h) < tol;
    // Two distinct pressures are reported only for x > 0, as two-phase below x = 1 and as vapour
    // from x = 1 on. For x <= 0 with both met, control falls through to the last return: pA
    // without a code.
    if (x > 0.0 && metA && metB) {
        if (std::fabs(pA - pB) > 1e-6 * pA)
            status = x < 1.0 ? multipleSolution_2ph : multipleSolution_Vapor;
        return pA;
    }
    if (metB && !metA)
        return pB;
    if (!metA && !metB) {
        status = maximumIterations;
        return solve_detail::kNoState;
    }
    return pA;
}

template <class Fluid>
double Refrigerant<Fluid>::pressureOnQualityLine_v(double v, double x, int stepLimit, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    status = 0;
    // The line's volume is the reciprocal of the density. This band is only 1e-6 wide, and a hit
    // returns PSEUDO with status 0, unlike the temperature and enthalpy searches, which report a
    // multiple solution there.
    const double vPseudo = 1.0 / this->rho_px(Fluid::PSEUDO, x);
    if (std::fabs(v - vPseudo) < std::fabs(1e-6 * vPseudo))
        return Fluid::PSEUDO;

    GenQualityLine<Fluid> line(4, x);
    auto volume = [&line](double p) { return line.value(p); };
    // If the range extends beyond PSEUDO, the two searches start 1000 below and 1000 above it, one
    // on each side. Otherwise they start at the two ends of the range, PLGEN and PUGEN - 1000.
    const double pLowerStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO - 1000.0 : Fluid::PLGEN;
    const double pUpperStart = Fluid::PUGEN > Fluid::PSEUDO ? Fluid::PSEUDO + 1000.0 : Fluid::PUGEN - 1000.0;
    const double pA = newtonPressure(volume, v, pLowerStart, 1000.0, stepLimit, true);
    const double pB = newtonPressure(volume, v, pUpperStart, 1000.0, stepLimit, true);
    const double tol = std::fabs(1e-6 * v);
    const bool metA = std::fabs(volume(pA) - v) <= tol;
    const bool metB = std::fabs(volume(pB) - v) <= tol;

    // Sets the status as it returns the marker, so in the branch for x <= 0.2 it replaces the
    // multiple-solution code already set there.
    auto noneMet = [&status]() {
        status = maximumIterations;
        return solve_detail::kNoState;
    };
    if (x <= 0.0) {
        if (metA && metB && std::fabs(pA - pB) > std::fabs(1e-6 * pA))
            status = multipleSolution_Liquid;
        if (metB && !metA)
            return pB;
        if (!metA && !metB)
            return noneMet();
        return pA;
    }
    if (x <= 0.2) {
        // Near the liquid side of the band the volume does not fix the pressure.
        status = multipleSolution_2ph;
        if (!metA)
            return metB ? pB : noneMet();
        return pA;
    }
    // Above x = 0.2 the first search wins whenever it met the volume, and a second pressure is not
    // reported even if it differs.
    if (metB && !metA)
        return pB;
    if (!metA && !metB)
        return noneMet();
    return pA;
}

template <class Fluid> double Refrigerant<Fluid>::pressureOnQualityLine_dTsh(double dTsh, double x, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    // A positive product means that x and dTsh have the same sign, such as x = 1.2 with dTsh = 5,
    // or x = -0.1 with dTsh = -3. At x = 0 the product is zero, so the pair goes on to the tests
    // below.
    if (x * dTsh > 0.0) {
        const double p = p_dTshxSearch(dTsh, x);
        // The search hands back only a pressure, so the superheat is recomputed there. On a miss
        // the code is set but the pressure found is still returned, not a marker.
        const double reached = this->T_px(p, x) - this->Ts_px(p, x);
        if (std::fabs(reached - dTsh) > std::fabs(1e-6 * dTsh))
            status = maximumIterations;
        return p;
    }
    if (std::fabs(dTsh) <= 1e-6 && 0.0 <= x && x <= 1.0) {
        status = multipleSolution_MulPhase; // zero superheat on the dome fits every saturation pressure
        return solve_detail::kManyStates;
    }
    status = noSolution; // the sign of the superheat contradicts the quality
    return solve_detail::kContradiction;
}

template <class Fluid>
double Refrigerant<Fluid>::pressureOnQualityLine_s(double s, double x, double pStartC, int &status) const {
    using namespace ErrorFlagNum::NonConvergence;
    GenQualityLine<Fluid> line(6, x);
    auto entropy = [&line](double p) { return line.value(p); };
    // Search B starts 100000 above PLGEN when PSEUDO lies beyond the range, otherwise just below
    // PSEUDO. Search A starts at PLGEN and search C where the caller says, as the general and the
    // saturated record choose different points.
    const double pStartB = Fluid::PSEUDO > Fluid::PUGEN ? Fluid::PLGEN + 100.0 * 1000.0 : Fluid::PSEUDO - 1000.0;
    const double pA = newtonPressure(entropy, s, Fluid::PLGEN, 20000.0, 50, true);
    const double pB = newtonPressure(entropy, s, pStartB, 1000.0, 50, true);
    const double pC = newtonPressure(entropy, s, pStartC, 1000.0, 50, true);
    // Acceptance is a thousandth of s, much wider than for h or v: for s = 1500, anything closer
    // than 1.5 counts as met.
    const double tol = std::fabs(0.001 * s);
    const bool a = std::fabs(entropy(pA) - s) < tol;
    const bool b = std::fabs(entropy(pB) - s) < tol;
    const bool c = std::fabs(entropy(pC) - s) < tol;
    auto distinct = [](double pi, double pj) { return std::fabs(pi - pj) > std::fabs(0.001 * pi); };
    auto apart = [](double pi, double pj) { return std::fabs(pi - pj) >= std::fabs(0.001 * pi); };
    // The cases run from three hits down to one, so each later test can rely on the earlier ones
    // having failed: at b && c, search A is known to have missed. The result is always the first
    // successful search in the order A, B, C, and the others only decide whether a multiple
    // solution is reported.
    if (a && b && c) {
        if (distinct(pA, pB) || distinct(pA, pC) || distinct(pB, pC))
            status = multipleSolution_MulPhase;
        return pA;
    }
    if (b && c) {
        if (apart(pB, pC))
            status = multipleSolution_MulPhase;
        return pB;
    }
    if (a && c) {
        if (apart(pA, pC))
            status = multipleSolution_MulPhase;
        return pA;
    }
    if (a && b) {
        if (apart(pA, pB))
            status = multipleSolution_MulPhase;
        return pA;
    }
    if (a)
        return pA;
    if (b)
        return pB;
    if (c)
        return pC;
    status = maximumIterations;
    return solve_detail::kNoState;
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tx(double T, double x, GenRefPropertiesAll *record, int &status) {
    const double p = pressureOnQualityLine_T(T, x, status);
    fillStateRecord(p, x, record, status);
    // On the dome line the temperature is a saturation temperature.
    const double givenTs = 0.0 <= x && x <= 1.0 ? T : state_detail::kNoSaturationTemperature;
    status = state_detail::trustedRecordStatus<Fluid>(
        *this, status, p, x, state_detail::reachedIn(state_detail::temperatureWithin(T, 0.001), record->T),
        state_detail::kNoTarget, givenTs);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tx(double T, double x, SatRefProperties *record, int &status) {
    const double p = pressureOnQualityLine_T(T, x, status);
    fillSatStateRecord(p, x, record, status);
    // On the dome line the temperature is a saturation temperature.
    const double givenTs = 0.0 <= x && x <= 1.0 ? T : state_detail::kNoSaturationTemperature;
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::temperatureWithin(T, 0.001),
                                                state_detail::kNoTarget, givenTs);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_Tsx(double Ts, double x, GenRefPropertiesAll *record, int &status) {
    // The saturation pressure is found on the nearest saturated line; the record keeps the x asked for.
    const double xSat = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
    GenRefPropertiesAll saturated;
    // Only the pressure of this inner record is used. Its code stays in status and therefore
    // outranks that of the second lookup. For x = 1.3 the pressure is found at x = 1 and the
    // record is then evaluated at x = 1.3.
    this->computeGenValues_Tx(Ts, xSat, &saturated, status);
    fillStateRecord(saturated.p, x, record, status);
    status = state_detail::trustedRecordStatus<Fluid>(
        *this, status, saturated.p, x, state_detail::reachedIn(state_detail::saturationTemperature(Ts), record->Ts),
        state_detail::kNoTarget, Ts);
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_Tsx(double Ts, double x, SatRefProperties *record, int &status) {
    const double xSat = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
    GenRefPropertiesAll saturated;
    // A general record is enough here even though the result is a saturated one, as only its
    // pressure is needed; if no pressure was found, the marker in saturated.p is passed on.
    this->computeGenValues_Tx(Ts, xSat, &saturated, status);
    fillSatStateRecord(saturated.p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, saturated.p, x, state_detail::saturationTemperature(Ts),
                                                state_detail::kNoTarget, Ts);
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_hx(double h, double x, GenRefPropertiesAll *record, int &status) {
    const double p = pressureOnQualityLine_h(h, x, status);
    fillStateRecord(p, x, record, status);
    // The target uses the same 1e-6 with which pressureOnQualityLine_h accepts a pressure.
    status = state_detail::trustedRecordStatus<Fluid>(*this, status, p, x,
                                                      state_detail::reachedIn(state_detail::enthalpy(h, 1e-6), record->h));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_hx(double h, double x, SatRefProperties *record, int &status) {
    const double p = pressureOnQualityLine_h(h, x, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::enthalpy(h, 1e-6));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_vx(double v, double x, GenRefPropertiesAll *record, int &status) {
    // The general record allows each Newton search 50 steps; the saturated one passes
    // iterationTol::iterNumber instead, so the two can end differently for the same input.
    const double p = pressureOnQualityLine_v(v, x, 50, status);
    fillStateRecord(p, x, record, status);
    status = state_detail::trustedRecordStatus<Fluid>(*this, status, p, x,
                                                      state_detail::reachedIn(state_detail::volume(v, 1e-6), record->v));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_vx(double v, double x, SatRefProperties *record, int &status) {
    const double p = pressureOnQualityLine_v(v, x, iterationTol::iterNumber, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::volume(v, 1e-6));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_dTshx(double dTsh, double x, GenRefPropertiesAll *record, int &status) {
    const double p = pressureOnQualityLine_dTsh(dTsh, x, status);
    fillStateRecord(p, x, record, status);
    // The check gets the state and the target superheat but no value from the record, as for the
    // pair (p, dTsh). The last argument is 0.0 here, where that pair passes 1e-6.
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::superheat(dTsh, 1e-6, 0.0));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_dTshx(double dTsh, double x, SatRefProperties *record, int &status) {
    const double p = pressureOnQualityLine_dTsh(dTsh, x, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::superheat(dTsh, 1e-6, 0.0));
}

template <class Fluid>
void Refrigerant<Fluid>::computeGenValues_sx(double s, double x, GenRefPropertiesAll *record, int &status) {
    // pressureOnQualityLine_s writes the status only for multiple or missed states, so it is
    // cleared here to keep an older code from surviving a single clean solution.
    status = 0;
    // Within a range that reaches PSEUDO, this start lies 1000 above it while search B starts 1000
    // below, so both sides are covered. Otherwise it lies just under the upper end PUGEN.
    const double pStartC = Fluid::PSEUDO > Fluid::PUGEN ? Fluid::PUGEN - 1000.0 : Fluid::PSEUDO + 1000.0;
    const double p = pressureOnQualityLine_s(s, x, pStartC, status);
    fillStateRecord(p, x, record, status);
    // The 1e-3 matches the tolerance inside pressureOnQualityLine_s; a tighter target here could
    // turn down states which that search accepts.
    status = state_detail::trustedRecordStatus<Fluid>(*this, status, p, x,
                                                      state_detail::reachedIn(state_detail::entropy(s, 1e-3), record->s));
}

template <class Fluid>
void Refrigerant<Fluid>::computeSatValues_sx(double s, double x, SatRefProperties *record, int &status) {
    // Here the start is 1000 below the lower of the two limits, so the third search never begins
    // above PSEUDO, unlike in the general record.
    const double pStartC = std::min(Fluid::PUGEN, Fluid::PSEUDO) - 1000.0;
    const double p = pressureOnQualityLine_s(s, x, pStartC, status);
    fillSatStateRecord(p, x, record, status);
    status = state_detail::trustedStatus<Fluid>(*this, status, p, x, state_detail::entropy(s, 1e-3));
}

} // namespace RefrigerantProperties
