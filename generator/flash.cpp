// Single-phase (p, h) flash: Newton in T on h(T, p) - h, whose T-derivative at constant p is cp;
// every step takes the density root at (T, p) on the requested branch, started from the previous one.
#include <cmath>
#include <cstdio>
#include <string>

#include "eos_detail.h"

namespace vuvgen {
namespace {

std::string state_text(double p, double h, bool liquid) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(p, h) = (%.10g Pa, %.10g J/kg) on the %s side", p, h,
                  liquid ? "liquid" : "vapour");
    return buf;
}

} // namespace

namespace detail {

Props flash_ph(const Model &m, double p, double h, bool liquid, double T, double rho) {
    if (!(p > 0.0) || !std::isfinite(p) || !std::isfinite(h) || !(T > 0.0) || !std::isfinite(T))
        throw SolveError("flash at " + state_text(p, h, liquid) + ": invalid input");
    bool polishing = false;
    for (int it = 0; it < 100; ++it) {
        try {
            rho = density(m, p, T, liquid, rho);
        } catch (const SolveError &e) {
            throw SolveError("flash at " + state_text(p, h, liquid) + " failed: " + e.what());
        }
        const Props st = props(m, T, rho);
        const double step = (st.h - h) / st.cp;
        if (polishing)
            return props(m, T - step, density(m, p, T - step, liquid, rho));
        if (!(st.cp > 0.0) || !std::isfinite(step))
            break;
        // Limit the step so that a start far from the root cannot leave the range of the equation.
        const double limited = std::fmax(std::fmin(step, 0.2 * T), -0.2 * T);
        T -= limited;
        if (!(T > 50.0 && T < 2000.0))
            break;
        polishing = std::fabs(step) <= 1e-9 * T;
    }
    throw SolveError("flash at " + state_text(p, h, liquid) + " did not converge");
}

} // namespace detail

Props flash_ph(const Model &m, double p, double h, bool liquid) {
    const Saturation sat = saturation_p(m, p);
    const Props &edge = liquid ? sat.liquid : sat.vapour;
    // A metastable root beyond the saturation line would be a silently wrong state.
    if (liquid ? !(h <= edge.h) : !(h >= edge.h)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "; the saturated %s has h = %.10g J/kg", liquid ? "liquid" : "vapour", edge.h);
        throw SolveError("flash at " + state_text(p, h, liquid) + " lies beyond the saturation line" + buf);
    }
    return detail::flash_ph(m, p, h, liquid, edge.T + (h - edge.h) / edge.cp, edge.rho);
}

} // namespace vuvgen
