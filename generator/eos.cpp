// Helmholtz energy of a data set's equation of state and the properties that follow from it.
//   p = rho R T (1 + delta ar_d)            h = R T (1 + tau (a0_t + ar_t) + delta ar_d)
//   s = R (tau (a0_t + ar_t) - a0 - ar)     cv = -R tau^2 (a0_tt + ar_tt)
//   cp = cv + T (dp/dT)_rho^2 / (rho^2 (dp/drho)_T),   w^2 = (cp/cv) (dp/drho)_T / M
// The ideal part integrates cp0/R = 4 + sum v_k (u_k/T)^2 e^(u_k/T) / (e^(u_k/T) - 1)^2 with zero
// integration constants; h and s are then shifted to the library reference state.
#include <cmath>
#include <cstdio>
#include <string>

#include "eos.h"
#include "eos_detail.h"

namespace vuvgen {
namespace {

double int_pow(double base, int exponent) {
    double r = 1.0;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

std::string state_text(double p, double T) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "p = %.10g Pa, T = %.10g K", p, T);
    return buf;
}

} // namespace

Model::Model(const DataSet &set) : set_(set), offsets_{0.0, 0.0} { offsets_ = detail::reference_offsets(*this); }

const Model &model(const DataSet &set) {
    static const Model original(original_data_set());
    static const Model current(current_data_set());
    if (&set == &original_data_set())
        return original;
    if (&set == &current_data_set())
        return current;
    throw SolveError(std::string("unknown data set ") + set.name);
}

Residual residual(const Model &m, double tau, double delta) {
    Residual r{0, 0, 0, 0, 0, 0};
    const double log_tau = std::log(tau);
    for (const ResidualTerm &k : m.eos().terms) {
        // f = n delta^d tau^t g(delta, tau); fd, ft are d ln f / d delta, d tau; fdd, ftt their derivatives.
        double f = k.n * int_pow(delta, k.d) * std::exp(k.t * log_tau);
        double fd = k.d / delta, fdd = -k.d / (delta * delta);
        double ft = k.t / tau, ftt = -k.t / (tau * tau);
        if (k.l > 0) {
            const double dl = int_pow(delta, k.l);
            f *= std::exp(-dl);
            fd -= k.l * dl / delta;
            fdd -= k.l * (k.l - 1) * dl / (delta * delta);
        } else if (k.eta > 0) {
            const double dd = delta - k.epsilon, dt = tau - k.gamma;
            f *= std::exp(-k.eta * dd * dd - k.beta * dt * dt);
            fd -= 2 * k.eta * dd;
            fdd -= 2 * k.eta;
            ft -= 2 * k.beta * dt;
            ftt -= 2 * k.beta;
        }
        r.ar += f;
        r.ar_d += f * fd;
        r.ar_dd += f * (fd * fd + fdd);
        r.ar_t += f * ft;
        r.ar_tt += f * (ft * ft + ftt);
        r.ar_dt += f * fd * ft;
    }
    return r;
}

Ideal ideal(const Model &m, double tau, double delta) {
    const EquationOfState &eos = m.eos();
    // alpha0 = ln delta + 3 ln tau + sum v_k ln(1 - exp(-theta_k tau)), theta_k = u_k / Tc
    Ideal a{std::log(delta) + 3.0 * std::log(tau), 3.0 / tau, -3.0 / (tau * tau)};
    for (int k = 0; k < 2; ++k) {
        const double theta = eos.ideal_u[k] / eos.Tc;
        const double e = std::exp(-theta * tau);
        a.a0 += eos.ideal_v[k] * std::log1p(-e);
        a.a0_t += eos.ideal_v[k] * theta * e / (1.0 - e);
        a.a0_tt -= eos.ideal_v[k] * theta * theta * e / ((1.0 - e) * (1.0 - e));
    }
    return a;
}

double pressure(const Model &m, double T, double rho) {
    const EquationOfState &eos = m.eos();
    const double delta = rho / eos.rhoc;
    return rho * eos.R * T * (1.0 + delta * residual(m, eos.Tc / T, delta).ar_d);
}

namespace detail {

Props raw_props(const Model &m, double T, double rho) {
    const EquationOfState &eos = m.eos();
    const double R = eos.R, M = eos.M;
    const double tau = eos.Tc / T, delta = rho / eos.rhoc;
    const Residual r = residual(m, tau, delta);
    const Ideal i = ideal(m, tau, delta);
    Props st;
    st.T = T;
    st.rho = rho;
    st.v = 1.0 / (rho * M);
    st.p = rho * R * T * (1.0 + delta * r.ar_d);
    st.dpdrho_T = R * T * (1.0 + 2.0 * delta * r.ar_d + delta * delta * r.ar_dd);
    st.dpdT_rho = rho * R * (1.0 + delta * r.ar_d - delta * tau * r.ar_dt);
    const double cv_molar = -R * tau * tau * (i.a0_tt + r.ar_tt);
    const double cp_molar = cv_molar + T * st.dpdT_rho * st.dpdT_rho / (rho * rho * st.dpdrho_T);
    st.h = R * T * (1.0 + tau * (i.a0_t + r.ar_t) + delta * r.ar_d) / M;
    st.s = R * (tau * (i.a0_t + r.ar_t) - i.a0 - r.ar) / M;
    st.cv = cv_molar / M;
    st.cp = cp_molar / M;
    const double w2 = cp_molar / cv_molar * st.dpdrho_T / M;
    st.w = w2 > 0.0 ? std::sqrt(w2) : 0.0;
    return st;
}

} // namespace detail

Props props(const Model &m, double T, double rho) {
    Props st = detail::raw_props(m, T, rho);
    st.h -= m.offsets().h;
    st.s -= m.offsets().s;
    return st;
}

double density(const Model &m, double p, double T, bool liquid) { return detail::density(m, p, T, liquid, 0.0); }

namespace detail {

// Newton on p(rho) at fixed T. On the liquid branch p(rho) is convex and the start lies above the root,
// on the vapour branch it is concave and the ideal-gas start lies below it: both converge monotonically.
// A step into the unstable region (dp/drho <= 0) is replaced by a move towards the wanted phase.
double density(const Model &m, double p, double T, bool liquid, double rho_start) {
    const EquationOfState &eos = m.eos();
    const double R = eos.R;
    double rho = rho_start > 0.0 ? rho_start : (liquid ? 12500.0 : p / (R * T));
    if (!(p > 0.0) || !(T > 0.0) || !std::isfinite(p) || !std::isfinite(T))
        throw SolveError("density root: invalid state " + state_text(p, T));
    bool polishing = false;
    for (int it = 0; it < 200; ++it) {
        const double delta = rho / eos.rhoc;
        const Residual r = residual(m, eos.Tc / T, delta);
        const double p_rho = rho * R * T * (1.0 + delta * r.ar_d);
        const double dpdrho = R * T * (1.0 + 2.0 * delta * r.ar_d + delta * delta * r.ar_dd);
        if (dpdrho <= 0.0) {
            rho *= liquid ? 1.02 : 0.98;
            continue;
        }
        const double step = (p_rho - p) / dpdrho;
        const double next = rho - step;
        if (polishing)
            return next;
        rho = next > 0.0 ? next : 0.5 * rho;
        if (!std::isfinite(rho))
            break;
        // Quadratic convergence: one more step after a relative step of 1e-9 reaches round-off.
        polishing = std::fabs(step) <= 1e-9 * rho;
    }
    throw SolveError(std::string("density root on the ") + (liquid ? "liquid" : "vapour") +
                     " branch did not converge at " + state_text(p, T));
}

} // namespace detail
} // namespace vuvgen
