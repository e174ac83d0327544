#pragma once
// The promise behind status 0 and 501 of a solver or state record: the state lies inside the tables
// (PLGEN <= p <= PUGEN, x inside the valid range of its row), it gives back both inputs to the tolerance
// of the search that found it. A record's fields are then interpolations inside the valid range of physical
// table values, finite and physical without a check of their own (tests/status judges them). The searches
// clamp and extrapolate freely, so these facts are checked once on the answer, outside the hot loops. A state
// that breaks the promise keeps its values and gets the code that says why:
//   304  a given saturation temperature outside Ts(PLGEN) ... Ts(PUGEN);
//   302  the pressure outside the tables;
//   407  the state does not give back the inputs;
//   303  the quality outside the valid range of its pressure.
// Codes other than 0 and 501 are the search's own verdict and stay.
#include <cmath>
#include <limits>

#include "Refrig.h"
#include "lookup.h"

namespace RefrigerantProperties {
namespace state_detail {

enum class Quantity { none, T, Ts, h, s, v, dTsh };

// An input of the search and how closely the state must give it back: within max(abs, rel * |value|).
// A search that converged in x (xTolerance > 0) is judged in x: a state within xTolerance of the x that
// gives the input back exactly is accepted however steep the input is in x there. A record that holds the
// quantity already (reached) is judged on that field, the same number a lookup would give.
struct Target {
    Quantity quantity;
    double value;
    double rel;
    double abs;
    double xTolerance = 0.0;
    bool hasReached = false;
    double reached = 0.0;
};

constexpr Target kNoTarget{Quantity::none, 0.0, 0.0, 0.0};
constexpr double kNoSaturationTemperature = std::numeric_limits<double>::quiet_NaN();

// Tolerances of the searches, by the input they meet. The enthalpy and entropy ones carry an absolute
// floor because both quantities pass through zero inside the tables; the enthalpy floor covers the
// closed-form quality from (p, h), whose saturated-table enthalpies differ from the general table's by up
// to 0.07 J/kg.
inline Target temperatureWithin(double T, double kelvin) { return {Quantity::T, T, 0.0, kelvin}; }
inline Target temperatureRelative(double T, double rel) { return {Quantity::T, T, rel, 0.0}; }
inline Target saturationTemperature(double Ts) { return {Quantity::Ts, Ts, 0.0, 0.001}; }
inline Target enthalpy(double h, double rel) { return {Quantity::h, h, rel, 0.1}; }
inline Target entropy(double s, double rel) { return {Quantity::s, s, rel, 1e-5}; }
inline Target volume(double v, double rel) { return {Quantity::v, v, rel, 0.0}; }
inline Target superheat(double dTsh, double rel, double kelvin) { return {Quantity::dTsh, dTsh, rel, kelvin}; }

// The quality searches stop on a step below iterationTol::tolX, or take the saturated line within it; next
// to the bubble line v changes by vv - vl per unit of x, so such a state can miss v by far more than 1e-6.
constexpr double kQualitySearchTolerance = 10.0 * iterationTol::tolX;
inline Target volumeFromQualitySearch(double v) {
    Target t = volume(v, 1e-6);
    t.xTolerance = kQualitySearchTolerance;
    return t;
}

// The target judged on a value the record already holds.
inline Target reachedIn(Target t, double reached) {
    t.hasReached = true;
    t.reached = reached;
    return t;
}

template <class R> double quantityAt(const R &r, Quantity q, double p, double x) {
    switch (q) {
    case Quantity::T:
        return r.T_px(p, x);
    case Quantity::Ts:
        return r.Ts_px(p, x);
    case Quantity::h:
        return r.h_px(p, x);
    case Quantity::s:
        return r.s_px(p, x);
    case Quantity::v:
        return R::FGenPro_PX(4, p, x);
    case Quantity::dTsh:
        return r.T_px(p, x) - r.Ts_px(p, x);
    case Quantity::none:
        break;
    }
    return 0.0;
}

// The lookups of givesBack, out of the line of the records that hold their quantity.
template <class R>
__attribute__((noinline)) bool givesBackByLookup(const R &r, double p, double x, const Target &t, bool lookUp,
                                                 double reached) {
    if (lookUp) {
        reached = quantityAt(r, t.quantity, p, x);
        const double rel = t.rel * std::fabs(t.value);
        if (std::fabs(reached - t.value) <= (t.abs > rel ? t.abs : rel))
            return true;
    }
    if (!(t.xTolerance > 0.0))
        return false;
    // The x step that would close the gap, by the forward difference the searches take.
    const double slope = (quantityAt(r, t.quantity, p, x + iteration::xstep) - reached) * iteration::xstep_re;
    return std::fabs(reached - t.value) <= t.xTolerance * std::fabs(slope);
}

template <class R> inline bool givesBack(const R &r, double p, double x, const Target &t) {
    if (t.quantity == Quantity::none)
        return true;
    if (!std::isfinite(t.value)) // no state has it, and a tolerance relative to it would accept anything
        return false;
    if (!t.hasReached)
        return givesBackByLookup(r, p, x, t, true, 0.0);
    // Written so that a value that is not a number fails (t.abs and t.rel are finite).
    const double rel = t.rel * std::fabs(t.value);
    if (std::fabs(t.reached - t.value) <= (t.abs > rel ? t.abs : rel))
        return true;
    return givesBackByLookup(r, p, x, t, false, t.reached);
}

// x against the valid range of p, the bounds interpolated between the rows around p. The bounds are
// stored as floats, so a quality on a bound within their rounding counts as on it.
template <class R, class F> bool insideValidRange(double p, double x) {
    int row = 0, col = 0;
    double xre = 0.0;
    R::computeGenIndex(p, x, row, col, xre);
    const double pS = F::GEN[(row * F::NXGEN + col) * F::NGENCOL];
    const double pN = F::GEN[((row + 1) * F::NXGEN + col) * F::NGENCOL];
    const double xlowS = F::ERR[row * F::NERRCOL + 1], xlowN = F::ERR[(row + 1) * F::NERRCOL + 1];
    const double xlowAtP = (p - pN) * ((xlowS - xlowN) / (pS - pN)) + xlowN;
    constexpr double kFloatRounding = 1e-6;
    return x >= xlowAtP - kFloatRounding && x >= F::XLGEN && x <= F::XUGEN;
}

// Ts on the first and last rows is interpolated from one float per row: it can round a few ulps outside
// Ts_px(PLGEN, 0) and Ts_px(PUGEN, 0), and such a value is the library's own.
constexpr double kEndRowRounding = 16.0 * std::numeric_limits<double>::epsilon();

template <class F, class R> bool saturationTemperatureInside(const R &r, double Ts) {
    const double lo = r.Ts_px(F::PLGEN, 0.0), hi = r.Ts_px(F::PUGEN, 0.0);
    return Ts >= lo * (1.0 - kEndRowRounding) && Ts <= hi * (1.0 + kEndRowRounding);
}

// A search stops within a relative 1e-6 of its pressure, so one that ends that close outside the tables
// ended on their edge.
constexpr double kPressureSearchTolerance = 1e-6;

template <class F> double pressureOnEdge(double p) {
    if (p < F::PLGEN && p >= F::PLGEN * (1.0 - kPressureSearchTolerance))
        return F::PLGEN;
    if (p > F::PUGEN && p <= F::PUGEN * (1.0 + kPressureSearchTolerance))
        return F::PUGEN;
    return p;
}

// The status to report for the state (p, x) that a search returned with `status`. A given saturation
// temperature outside the tables is reported as such whatever the search made of it.
template <class F, class R>
int trustedStatus(const R &r, int status, double p, double x, const Target &a, const Target &b = kNoTarget,
                  double givenTs = kNoSaturationTemperature) {
    using namespace ErrorFlagNum;
    if (!std::isnan(givenTs) && !saturationTemperatureInside<F>(r, givenTs))
        return outRange::outUpper::Tsout;
    if (status != 0 && status != NoDefinition::twoPhaseNoDefinition)
        return status;
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return outRange::outUpper::pout;
    if (!givesBack(r, p, x, a) || !givesBack(r, p, x, b))
        return NonConvergence::noSolution;
    if (!insideValidRange<R, F>(p, x))
        return outRange::outUpper::xout;
    return status;
}

// The same for a record whose status is the lookup's at (p, x) unless a search step outranked it: a 0 or
// 501 there means the lookup found (p, x) inside the tables and the valid range, so only the inputs are
// judged, on the fields the record holds (reachedIn) instead of a second lookup.
template <class F, class R>
__attribute__((always_inline)) inline int trustedRecordStatus(const R &r, int status, double p, double x,
                                                              const Target &a, const Target &b = kNoTarget,
                                                              double givenTs = kNoSaturationTemperature) {
    using namespace ErrorFlagNum;
    if (!std::isnan(givenTs) && !saturationTemperatureInside<F>(r, givenTs))
        return outRange::outUpper::Tsout;
    // One test for 0 and 501, which alternate at random over many states: no branch between them.
    if (!((status == 0) | (status == NoDefinition::twoPhaseNoDefinition)))
        return status;
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return outRange::outUpper::pout;
    if (!givesBack(r, p, x, a) || !givesBack(r, p, x, b))
        return NonConvergence::noSolution;
    return status;
}

// Applies trustedStatus to a solver's answer on every way out of the solver. A pressure that ended within
// the search's tolerance outside the tables is taken on their edge when the inputs check out there.
template <class R, class F> class SolverVerdict {
  public:
    SolverVerdict(const R &r, pxProperties *result, int &status, Target a, Target b,
                  double givenTs = kNoSaturationTemperature)
        : r_(r), result_(result), status_(status), a_(a), b_(b), givenTs_(givenTs) {}
    ~SolverVerdict() {
        const int found = status_;
        status_ = trustedStatus<F>(r_, found, result_->p, result_->x, a_, b_, givenTs_);
        const double edge = pressureOnEdge<F>(result_->p);
        if (status_ == ErrorFlagNum::outRange::outUpper::pout && edge != result_->p) {
            const int onEdge = trustedStatus<F>(r_, found, edge, result_->x, a_, b_, givenTs_);
            if (onEdge == 0 || onEdge == ErrorFlagNum::NoDefinition::twoPhaseNoDefinition) {
                result_->p = edge;
                status_ = onEdge;
            }
        }
    }
    SolverVerdict(const SolverVerdict &) = delete;
    SolverVerdict &operator=(const SolverVerdict &) = delete;

  private:
    const R &r_;
    pxProperties *result_;
    int &status_;
    Target a_, b_;
    double givenTs_;
};

} // namespace state_detail
} // namespace RefrigerantProperties
