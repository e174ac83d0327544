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

// Rough vapour-pressure line of the data set, only a start value.
double start_pressure(const EquationOfState &eos, double T) {
    return eos.start_p * std::exp(eos.start_slope * (1.0 - eos.Tc / T));
}
double start_temperature(const EquationOfState &eos, double p) {
    return eos.Tc / (1.0 - std::log(p / eos.start_p) / eos.start_slope);
}

// Below this fraction of the critical pressure the two density roots stay well apart.
constexpr double kHighestSaturationPressure = 0.98;

Coexistence coexistence_at_p(const Model &m, double p) {
    const EquationOfState &eos = m.eos();
    const double p_max = kHighestSaturationPressure * pressure(m, eos.Tc, eos.rhoc);
    if (!(p >= 100.0 && p < p_max))
        throw SolveError("saturation at " + format("p = %.10g Pa", p) + ": pressure outside 100 Pa .. " +
                         format("%.4g Pa", p_max));
    double T = start_temperature(eos, p);
    double rho_l = 0.0, rho_v = 0.0;
    bool polishing = false;
    for (int it = 0; it < 100; ++it) {
        rho_l = detail::density(m, p, T, true, rho_l);
        rho_v = detail::density(m, p, T, false, rho_v);
        const Props liq = detail::raw_props(m, T, rho_l), vap = detail::raw_props(m, T, rho_v);
        if (rho_l <= 1.000001 * rho_v)
            break; // both roots on one branch: no coexistence here
        const double step = (gibbs(vap) - gibbs(liq)) / (vap.s - liq.s);
        if (polishing)
            return Coexistence{T + step, p, detail::density(m, p, T + step, true, rho_l),
                               detail::density(m, p, T + step, false, rho_v)};
        T += step;
        if (!(T > eos.T_triple - 60.0 && T < eos.Tc))
            break;
        polishing = std::fabs(step) <= 1e-9 * T;
    }
    throw SolveError("saturation at " + format("p = %.10g Pa", p) + " did not converge");
}

Coexistence coexistence_at_T(const Model &m, double T) {
    const EquationOfState &eos = m.eos();
    if (!(T >= eos.T_triple - 60.0 && T < eos.Tc - 1.0))
        throw SolveError("saturation at " + format("T = %.10g K", T) + ": temperature outside the subcritical range");
    double p = start_pressure(eos, T);
    double rho_l = 0.0, rho_v = 0.0;
    bool polishing = false;
    for (int it = 0; it < 100; ++it) {
        rho_l = detail::density(m, p, T, true, rho_l);
        rho_v = detail::density(m, p, T, false, rho_v);
        const Props liq = detail::raw_props(m, T, rho_l), vap = detail::raw_props(m, T, rho_v);
        if (rho_l <= 1.000001 * rho_v)
            break;
        const double step = (gibbs(liq) - gibbs(vap)) / (specific_volume(liq) - specific_volume(vap));
        if (polishing) {
            const double ps = p - step;
            return Coexistence{T, ps, detail::density(m, ps, T, true, rho_l),
                               detail::density(m, ps, T, false, rho_v)};
        }
        p -= step;
        if (!(p > 0.0) || !std::isfinite(p))
            break;
        polishing = std::fabs(step) <= 1e-9 * p;
    }
    throw SolveError("saturation at " + format("T = %.10g K", T) + " did not converge");
}

Saturation finish(const Model &m, const Coexistence &c) {
    return Saturation{c.T, c.p, props(m, c.T, c.rho_liquid), props(m, c.T, c.rho_vapour)};
}

} // namespace

namespace detail {

ReferenceOffsets reference_offsets(const Model &m) {
    const Coexistence c = coexistence_at_T(m, kTref);
    const Props liq = raw_props(m, c.T, c.rho_liquid);
    return ReferenceOffsets{liq.h, liq.s};
}

} // namespace detail

Saturation saturation_p(const Model &m, double p) { return finish(m, coexistence_at_p(m, p)); }
Saturation saturation_T(const Model &m, double T) { return finish(m, coexistence_at_T(m, T)); }

Partials partials(const Model &m, const Props &st) {
    Partials d;
    const double rho2M = st.rho * st.rho * m.eos().M;
    d.dv_dp_T = -1.0 / (rho2M * st.dpdrho_T);
    d.dv_dT_p = st.dpdT_rho / (rho2M * st.dpdrho_T);
    d.dh_dp_T = specific_volume(st) - st.T * d.dv_dT_p;
    const double dT_dp_h = -d.dh_dp_T / st.cp;
    d.dv_dp_h = d.dv_dp_T + d.dv_dT_p * dT_dp_h;
    d.dv_dh_p = d.dv_dT_p / st.cp;
    return d;
}

SaturationSlopes saturation_slopes(const Model &m, const Saturation &sat) {
    const Props &l = sat.liquid, &v = sat.vapour;
    const Partials dl = partials(m, l), dv = partials(m, v);
    SaturationSlopes s;
    s.dT_dp = sat.T * (specific_volume(v) - specific_volume(l)) / (v.h - l.h);
    s.dhl_dp = dl.dh_dp_T + l.cp * s.dT_dp;
    s.dhv_dp = dv.dh_dp_T + v.cp * s.dT_dp;
    s.dvl_dp = dl.dv_dp_T + dl.dv_dT_p * s.dT_dp;
    s.dvv_dp = dv.dv_dp_T + dv.dv_dT_p * s.dT_dp;
    return s;
}

} // namespace vuvgen
