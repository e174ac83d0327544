#pragma once
// The promise behind status 0 and 501 of a solver or state record: the state lies inside the tables
// (PLGEN <= p <= PUGEN, x inside the valid range of its row), it gives back both inputs to the tolerance
// of the search that found it, and a record's fields are finite and physical. The searches clamp and
// extrapolate freely, so these facts are checked once on the answer, outside the hot loops. A state that
// breaks the promise keeps its values and gets the code that says why:
//   304  a given saturation temperature outside Ts(PLGEN) ... Ts(PUGEN);
//   302  the pressure outside the tables;
//   407  the state does not give back the inputs (or a field is unphysical inside the tables);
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
struct Target {
    Quantity quantity;
    double value;
    double rel;
    double abs;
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

template <class R> bool givesBack(const R &r, double p, double x, const Target &t) {
    if (t.quantity == Quantity::none)
        return true;
    if (!std::isfinite(t.value)) // no state has it, and a tolerance relative to it would accept anything
        return false;
    const double error = std::fabs(quantityAt(r, t.quantity, p, x) - t.value);
    // Written so that a value or input that is not a number fails.
    return error <= std::fmax(t.abs, t.rel * std::fabs(t.value));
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

// The status to report for the state (p, x) that a search returned with `status`.
template <class F, class R>
int trustedStatus(const R &r, int status, double p, double x, const Target &a, const Target &b = kNoTarget,
                  double givenTs = kNoSaturationTemperature) {
    using namespace ErrorFlagNum;
    if (status != 0 && status != NoDefinition::twoPhaseNoDefinition)
        return status;
    if (!std::isnan(givenTs) && !(givenTs >= r.Ts_px(F::PLGEN, 0.0) && givenTs <= r.Ts_px(F::PUGEN, 0.0)))
        return outRange::outUpper::Tsout;
    if (!(p >= F::PLGEN && p <= F::PUGEN))
        return outRange::outUpper::pout;
    if (!givesBack(r, p, x, a) || !givesBack(r, p, x, b))
        return NonConvergence::noSolution;
    if (!insideValidRange<R, F>(p, x))
        return outRange::outUpper::xout;
    return status;
}

// Applies trustedStatus to a solver's answer on every way out of the solver.
template <class R, class F> class SolverVerdict {
  public:
    SolverVerdict(const R &r, const pxProperties *result, int &status, Target a, Target b,
                  double givenTs = kNoSaturationTemperature)
        : r_(r), result_(result), status_(status), a_(a), b_(b), givenTs_(givenTs) {}
    ~SolverVerdict() { status_ = trustedStatus<F>(r_, status_, result_->p, result_->x, a_, b_, givenTs_); }
    SolverVerdict(const SolverVerdict &) = delete;
    SolverVerdict &operator=(const SolverVerdict &) = delete;

  private:
    const R &r_;
    const pxProperties *result_;
    int &status_;
    Target a_, b_;
    double givenTs_;
};

inline bool positive(double v) { return v > 0.0 && std::isfinite(v); }

inline bool physical(const GenRefPropertiesAll &r) {
    return std::isfinite(r.p) && std::isfinite(r.x) && positive(r.T) && positive(r.Ts) && positive(r.v) &&
           std::isfinite(r.h) && std::isfinite(r.s) && positive(r.Cp) && positive(r.mu) && positive(r.lambda) &&
           std::isfinite(r.CpCv) && std::isfinite(r.n_is) && positive(r.c) && std::isfinite(r.dTglide);
}

inline bool physical(const SatRefProperties &r) {
    return positive(r.vsl) && positive(r.vsv) && std::isfinite(r.hsl) && std::isfinite(r.hsv) && std::isfinite(r.ssl) &&
           std::isfinite(r.ssv) && positive(r.Cpsl) && positive(r.Cpsv) && positive(r.musl) && positive(r.musv) &&
           positive(r.lambdasl) && positive(r.lambdasv) && r.sigma >= 0.0 && std::isfinite(r.sigma) &&
           positive(r.csl) && positive(r.csv);
}

// A record that passed the state checks may still hold extrapolated, unphysical fields.
template <class Record> int physicalStatus(const Record &record, int status) {
    if (status != 0 && status != ErrorFlagNum::NoDefinition::twoPhaseNoDefinition)
        return status;
    return physical(record) ? status : ErrorFlagNum::NonConvergence::noSolution;
}

} // namespace state_detail
} // namespace RefrigerantProperties
