// Phase equilibrium: equal pressure and equal Gibbs energy g = h - T s of liquid and vapour.
// At given p, Newton in T on g''(T, p) - g'(T, p), whose T-derivative at constant p is -(s'' - s');
// at given T, Newton in p on g'(T, p) - g''(T, p), whose p-derivative is v' - v''.
// Each step takes both density roots at (T, p); the roots of the previous step start the next.
#include <cmath>
#include <cstdio>
#include <string>

#include "eos_detail.h"

namespace vuvgen {
namespace {

struct Coexistence {
    double T, p, rho_liquid, rho_vapour;
};

double gibbs(const Props &st) { return st.h - st.T * st.s; }

std::string format(const char *fmt, double value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// Rough vapour-pressure line p = 3.57 MPa exp(7.05 (1 - Tc/T)), only a start value.
double start_pressure(double T) { return 3.57e6 * std::exp(7.05 * (1.0 - kTc / T)); }
double start_temperature(double p) { return kTc / (1.0 - std::log(p / 3.57e6) / 7.05); }

constexpr double kTcritical = 438.75; // K; the equation's critical point, where both roots merge

Coexistence coexistence_at_p(double p) {
    if (!(p >= 100.0 && p < 3.5e6))
        throw SolveError("saturation at " + format("p = %.10g Pa", p) + ": pressure outside 100 Pa .. 3.5 MPa");
    double T = start_temperature(p);
    double rho_l = 0.0, rho_v = 0.0;
    bool polishing = false;
    for (int it = 0; it < 100; ++it) {
        rho_l = detail::density(p, T, true, rho_l);
        rho_v = detail::density(p, T, false, rho_v);
        const Props liq = detail::raw_props(T, rho_l), vap = detail::raw_props(T, rho_v);
        if (rho_l <= 1.000001 * rho_v)
            break; // both roots on one branch: no coexistence here
        const double step = (gibbs(vap) - gibbs(liq)) / (vap.s - liq.s);
        if (polishing)
            return Coexistence{T + step, p, detail::density(p, T + step, true, rho_l),
                               detail::density(p, T + step, false, rho_v)};
        T += step;
        if (!(T > kTtriple - 60.0 && T < kTcritical))
            break;
        polishing = std::fabs(step) <= 1e-9 * T;
    }
    throw SolveError("saturation at " + format("p = %.10g Pa", p) + " did not converge");
}

Coexistence coexistence_at_T(double T) {
    if (!(T >= kTtriple - 60.0 && T < kTcritical - 1.0))
        throw SolveError("saturation at " + format("T = %.10g K", T) + ": temperature outside the subcritical range");
    double p = start_pressure(T);
    double rho_l = 0.0, rho_v = 0.0;
    bool polishing = false;
    for (int it = 0; it < 100; ++it) {
        rho_l = detail::density(p, T, true, rho_l);
        rho_v = detail::density(p, T, false, rho_v);
        const Props liq = detail::raw_props(T, rho_l), vap = detail::raw_props(T, rho_v);
        if (rho_l <= 1.000001 * rho_v)
            break;
        const double step = (gibbs(liq) - gibbs(vap)) / (specific_volume(liq) - specific_volume(vap));
        if (polishing) {
            const double ps = p - step;
            return Coexistence{T, ps, detail::density(ps, T, true, rho_l), detail::density(ps, T, false, rho_v)};
        }
        p -= step;
        if (!(p > 0.0) || !std::isfinite(p))
            break;
        polishing = std::fabs(step) <= 1e-9 * p;
    }
    throw SolveError("saturation at " + format("T = %.10g K", T) + " did not converge");
}

Saturation finish(const Coexistence &c) {
    return Saturation{c.T, c.p, props(c.T, c.rho_liquid), props(c.T, c.rho_vapour)};
}

} // namespace

namespace detail {

ReferenceOffsets reference_offsets() {
    const Coexistence c = coexistence_at_T(kTref);
    const Props liq = raw_props(c.T, c.rho_liquid);
    return ReferenceOffsets{liq.h, liq.s};
}

} // namespace detail

Saturation saturation_p(double p) { return finish(coexistence_at_p(p)); }
Saturation saturation_T(double T) { return finish(coexistence_at_T(T)); }

Partials partials(const Props &st) {
    Partials d;
    const double rho2M = st.rho * st.rho * kMolarMass;
    d.dv_dp_T = -1.0 / (rho2M * st.dpdrho_T);
    d.dv_dT_p = st.dpdT_rho / (rho2M * st.dpdrho_T);
    d.dh_dp_T = specific_volume(st) - st.T * d.dv_dT_p;
    const double dT_dp_h = -d.dh_dp_T / st.cp;
    d.dv_dp_h = d.dv_dp_T + d.dv_dT_p * dT_dp_h;
    d.dv_dh_p = d.dv_dT_p / st.cp;
    return d;
}

SaturationSlopes saturation_slopes(const Saturation &sat) {
    const Props &l = sat.liquid, &v = sat.vapour;
    const Partials dl = partials(l), dv = partials(v);
    SaturationSlopes s;
    s.dT_dp = sat.T * (specific_volume(v) - specific_volume(l)) / (v.h - l.h);
    s.dhl_dp = dl.dh_dp_T + l.cp * s.dT_dp;
    s.dhv_dp = dv.dh_dp_T + v.cp * s.dT_dp;
    s.dvl_dp = dl.dv_dp_T + dl.dv_dT_p * s.dT_dp;
    s.dvv_dp = dv.dv_dp_T + dv.dv_dT_p * s.dT_dp;
    return s;
}

} // namespace vuvgen
