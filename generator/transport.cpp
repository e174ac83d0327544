// Viscosity by extended corresponding states (reference fluid R134a):
//   eta(T, rho) = eta_dilute(T) + F_eta * deta_R134a(T0, rho0 * psi(T, rho)),
//   F_eta = sqrt(T/T0) * (rho0/rho)^(-2/3) * sqrt(M/M_R134a),
// where (T0, rho0) is the R134a state with the same residual Helmholtz energy and compressibility factor
// as R1233zd(E) at (T, rho) on the data set's equation, and deta_R134a is the Huber-Laesecke-Perkins (2003)
// R134a viscosity without its dilute-gas term. Conductivity: polynomial in T and rho plus the simplified
// Olchowy-Sengers (1989) critical enhancement. The coefficients are the data set's (dataset.cpp). The
// published correlations work in mol/L and uPa s; they are kept in those units here and converted at the
// public functions.
#include "transport.h"

#include <cmath>
#include <limits>

#include "eos.h"

namespace vuvgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- R134a residual Helmholtz energy, Tillner-Roth and Baehr (1994) -------------------------------------

constexpr double kTcR134a = 374.18;                 // K
constexpr double kRhocR134a_molL = 508.0 / 102.032; // mol/L
constexpr double kMolarMassR134a_gmol = 102.031;    // g/mol, as in its viscosity correlation

struct HelmholtzTerm {
    double n, t;
    int d, l; // l = 0: plain power term, else factor exp(-delta^l)
};

constexpr HelmholtzTerm kR134aTerms[] = {
    {0.5586817e-1, -0.5, 2, 0},   {0.4982230, 0.0, 1, 0},      {0.2458698e-1, 0.0, 3, 0},  {0.8570145e-3, 0.0, 6, 0},
    {0.4788584e-3, 1.5, 6, 0},    {-0.1800808e1, 1.5, 1, 0},   {0.2671641, 2.0, 1, 0},     {-0.4781652e-1, 2.0, 2, 0},
    {0.1423987e-1, 1.0, 5, 1},    {0.3324062, 3.0, 2, 1},      {-0.7485907e-2, 5.0, 2, 1}, {0.1017263e-3, 1.0, 4, 2},
    {-0.5184567, 5.0, 1, 2},      {-0.8692288e-1, 5.0, 4, 2},  {0.2057144, 6.0, 1, 2},     {-0.5000457e-2, 10.0, 2, 2},
    {0.4603262e-3, 10.0, 4, 2},   {-0.3497836e-2, 10.0, 1, 3}, {0.6995038e-2, 18.0, 5, 3}, {-0.1452184e-1, 22.0, 3, 3},
    {-0.1285458e-3, 50.0, 10, 4},
};

// Scaled partials, the form the conformal Newton needs: a, delta*a_d, delta^2*a_dd, tau*a_t, tau*delta*a_dt.
struct ScaledResidual {
    double a, d_ad, dd_add, t_at, td_adt;
};

ScaledResidual r134a_residual(double tau, double delta) {
    const double log_tau = std::log(tau);
    const double log_delta = std::log(delta);
    double delta_pow[5] = {1.0, delta, 0.0, 0.0, 0.0};
    for (int l = 2; l <= 4; ++l)
        delta_pow[l] = delta_pow[l - 1] * delta;
    double damping[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
    for (int l = 1; l <= 4; ++l)
        damping[l] = std::exp(-delta_pow[l]);

    ScaledResidual r{0.0, 0.0, 0.0, 0.0, 0.0};
    for (const HelmholtzTerm &term : kR134aTerms) {
        const double f = term.n * std::exp(term.t * log_tau + term.d * log_delta) * damping[term.l];
        const double ldl = term.l == 0 ? 0.0 : term.l * delta_pow[term.l]; // l * delta^l
        const double g = term.d - ldl;                                     // delta * dln(f)/ddelta
        r.a += f;
        r.d_ad += f * g;
        r.dd_add += f * (g * g - term.d - (term.l - 1) * ldl);
        r.t_at += f * term.t;
        r.td_adt += f * term.t * g;
    }
    return r;
}

// ---- Conformal state -----------------------------------------------------------------------------------

constexpr int kConformalMaxSteps = 60;
constexpr double kConformalRelTol = 1e-10;

// Newton in (tau0, delta0) on  a0(tau0, delta0) = ar(tau, delta),  delta0*a0_d = delta*ar_d,  from the
// corresponding point (tau0, delta0) = (tau, delta). Solved for the relative steps dtau/tau0, ddelta/delta0,
// which gives the same iterates as the plain Jacobian and keeps the 2x2 system well scaled.
transport_detail::ConformalState solve_conformal(const Model &m, double T, double rho_molar) {
    const double tau = m.eos().Tc / T;
    const double delta = rho_molar / m.eos().rhoc;
    const Residual target = residual(m, tau, delta);
    const double target_a = target.ar;
    const double target_z = delta * target.ar_d;

    double tau0 = tau;
    double delta0 = delta;
    int steps = 0;
    while (steps < kConformalMaxSteps) {
        ++steps;
        const ScaledResidual r = r134a_residual(tau0, delta0);
        const double f1 = r.a - target_a;
        const double f2 = r.d_ad - target_z;
        // rows: d f1 = t_at*u + d_ad*v, d f2 = td_adt*u + (d_ad + dd_add)*v, with u = dtau/tau0, v = ddelta/delta0
        const double j11 = r.t_at, j12 = r.d_ad, j21 = r.td_adt, j22 = r.d_ad + r.dd_add;
        const double det = j11 * j22 - j12 * j21;
        const double dtau = tau0 * (f1 * j22 - f2 * j12) / det;
        const double ddelta = delta0 * (j11 * f2 - j21 * f1) / det;

        double lambda = 1.0;
        while ((tau0 - lambda * dtau <= 0.0 || delta0 - lambda * ddelta <= 0.0) && lambda > 1e-6)
            lambda *= 0.5;
        const double tau_next = tau0 - lambda * dtau;
        const double delta_next = delta0 - lambda * ddelta;
        if (!(tau_next > 0.0 && delta_next > 0.0))
            break; // keep the last admissible iterate rather than leave the domain
        tau0 = tau_next;
        delta0 = delta_next;
        if (std::fabs(dtau) < kConformalRelTol * tau0 && std::fabs(ddelta) < kConformalRelTol * delta0)
            break;
    }
    return {kTcR134a / tau0, delta0 * kRhocR134a_molL * 1000.0, steps};
}

// ---- Viscosity -----------------------------------------------------------------------------------------

// Chapman-Enskog with the Lennard-Jones 12-6 collision integral of Neufeld, Janzen and Aziz (1972); uPa s.
double dilute_viscosity_uPas(const Model &m, double T) {
    const ViscosityModel &vm = m.set().viscosity;
    const double ts = T / vm.epsilon_k;
    double omega = 1.16145 * std::pow(ts, -0.14874) + 0.52487 * std::exp(-0.77320 * ts) +
                   2.16178 * std::exp(-2.43787 * ts);
    if (vm.neufeld_sine_term)
        omega -= 6.435e-4 * std::pow(ts, 0.14874) * std::sin(18.0323 * std::pow(ts, -0.76830) - 7.27371);
    const double molar_mass_gmol = m.eos().M * 1000.0;
    return vm.dilute_prefactor * std::sqrt(molar_mass_gmol * T) / (vm.sigma_nm * vm.sigma_nm * omega);
}

// The close-packed term 1/(delta_cp - delta_r) has a pole that the mapped density of the coldest liquid
// reaches near 196 K. Past 98.5 % of delta_cp it continues along its tangent: finite, C1, still rising.
double close_packed_term(double delta_r, double delta_cp) {
    constexpr double kGuardFraction = 0.985;
    const double delta_1 = kGuardFraction * delta_cp;
    if (delta_r <= delta_1)
        return 1.0 / (delta_cp - delta_r);
    const double gap = delta_cp - delta_1;
    return 1.0 / gap + (delta_r - delta_1) / (gap * gap);
}

// R134a viscosity minus its dilute-gas part (Huber, Laesecke and Perkins 2003); T0 in K, rho in mol/L, uPa s.
double r134a_residual_viscosity_uPas(double T0, double rho_molL) {
    constexpr double kSigma_nm = 0.46893;
    constexpr double kEpsilonOverK = 299.363; // K
    const double ts = T0 / kEpsilonOverK;
    const double log_ts = std::log(ts);
    const double collision = std::exp(0.355404 - 0.464337 * log_ts + 0.0257353 * log_ts * log_ts);
    const double eta_dilute = 0.021357 * std::sqrt(kMolarMassR134a_gmol * T0) / (kSigma_nm * kSigma_nm * collision);

    struct VirialTerm {
        double b, s;
    };
    constexpr VirialTerm kVirial[] = {{-19.572881, 0.0},  {219.73999, -0.25}, {-1015.3226, -0.5},
                                      {2471.0125, -0.75}, {-3375.1717, -1.0}, {2491.6597, -1.25},
                                      {-787.26086, -1.5}, {14.085455, -2.5},  {-0.34664158, -5.5}};
    double virial_sum = 0.0;
    for (const VirialTerm &term : kVirial)
        virial_sum += term.b * std::exp(term.s * log_ts);
    const double b_eta = 0.6022137 * kSigma_nm * kSigma_nm * kSigma_nm * virial_sum; // L/mol

    struct DenseTerm {
        double e, t;
        int d;
    };
    constexpr DenseTerm kDense[] = {{-0.2069007192e-1, 0.0, 1}, {0.3560295489e-3, -6.0, 2}, {0.2111018162e-2, -2.0, 2},
                                    {0.1396014148e-1, -0.5, 2}, {-0.4564350196e-2, 2.0, 2}, {-0.3515932745e-2, 0.0, 3}};
    const double tr = T0 / 374.21;
    const double delta_r = rho_molL / 5.0170613;
    double dense_mPas = 0.0;
    for (const DenseTerm &term : kDense)
        dense_mPas += term.e * std::pow(tr, term.t) * std::pow(delta_r, term.d);
    const double delta_cp = 3.163695636 / (1.0 - 0.8901733752e-1 * tr + 0.1000352946 * tr * tr);
    dense_mPas += 0.2147633195 * (close_packed_term(delta_r, delta_cp) - 1.0 / delta_cp);

    return eta_dilute * b_eta * rho_molL + 1000.0 * dense_mPas;
}

// Below this density the density terms are some 1e-23 of the dilute values, so eta and lambda equal their
// rho = 0 limits in double anyway; evaluating them would only underflow (the Jacobian determinant ~ delta^2).
constexpr double kDiluteLimit = 1e-20; // mol/m^3

double shape_correction(const Model &m, double T, double rho_molar) {
    const ViscosityModel &vm = m.set().viscosity;
    const double *c = vm.psi;
    const double rho_r = rho_molar / m.eos().rhoc;
    if (vm.psi_form == ViscosityModel::Psi::linear_in_density)
        return c[0] + c[1] * rho_r + c[2] * (T / m.eos().Tc) * rho_r;
    return c[0] + rho_r * (c[1] + rho_r * (c[2] + rho_r * c[3]));
}

double viscosity_uPas(const Model &m, double T, double rho_molar) {
    const double eta0 = dilute_viscosity_uPas(m, T);
    if (rho_molar < kDiluteLimit)
        return eta0;
    const transport_detail::ConformalState cs = solve_conformal(m, T, rho_molar);
    const double f = T / cs.T0;
    const double h = cs.rho0 / rho_molar;
    const double molar_mass_gmol = m.eos().M * 1000.0;
    const double scale = std::sqrt(f) / std::cbrt(h * h) * std::sqrt(molar_mass_gmol / kMolarMassR134a_gmol);
    const double psi = shape_correction(m, T, rho_molar);
    return eta0 + scale * r134a_residual_viscosity_uPas(cs.T0, cs.rho0 / 1000.0 * psi);
}

bool valid_state(double T, double rho_molar) {
    return T > 0.0 && rho_molar >= 0.0 && std::isfinite(T) && std::isfinite(rho_molar); // false for NaN too
}

// ---- Thermal conductivity ------------------------------------------------------------------------------

double dilute_conductivity_W(const Model &m, double T) {
    const ConductivityModel &cm = m.set().conductivity;
    const double tr = T / cm.dilute_T_reducing;
    return cm.dilute[0] + cm.dilute[1] * tr + cm.dilute[2] * tr * tr;
}

double residual_conductivity_W(const Model &m, double T, double rho_molar) {
    const ConductivityModel &cm = m.set().conductivity;
    const double tr = T / cm.residual_T_reducing;
    const double rho_r = rho_molar / cm.residual_rho_reducing;
    double sum = 0.0; // Horner in rho_r of sum_i (B1_i + B2_i Tr) rho_r^(i-1)
    for (int i = 5; i >= 0; --i)
        sum = (cm.residual_b1[i] + cm.residual_b2[i] * tr) + rho_r * sum;
    return rho_r * sum;
}

double background_conductivity(const Model &m, double T, double rho_molar) {
    return dilute_conductivity_W(m, T) + residual_conductivity_W(m, T, rho_molar);
}

} // namespace

namespace transport_detail {

ConformalState conformal_state(const Model &m, double T, double rho_molar) {
    return solve_conformal(m, T, rho_molar);
}

double dilute_viscosity(const Model &m, double T) { return dilute_viscosity_uPas(m, T) * 1e-6; }
double dilute_conductivity(const Model &m, double T) { return dilute_conductivity_W(m, T); }
double residual_conductivity(const Model &m, double T, double rho_molar) {
    return residual_conductivity_W(m, T, rho_molar);
}

double critical_conductivity(const Model &m, double T, double rho_molar, double eta_Pas) {
    constexpr double kBoltzmann = 1.380658e-23; // J/K, the value of the NIST transport codes
    const ConductivityModel &cm = m.set().conductivity;
    const double Tc = m.eos().Tc, rhoc = m.eos().rhoc;
    const double Tref = 1.5 * Tc;

    if (rho_molar < kDiluteLimit)
        return 0.0;
    const Props state = props(m, T, rho_molar);
    const Props reference = props(m, Tref, rho_molar);
    // susceptibility difference, up to the positive factor pc*rho/rhoc^2 that cannot change its sign
    const double dchi_bracket = 1.0 / state.dpdrho_T - (Tref / T) / reference.dpdrho_T;
    if (dchi_bracket <= 0.0)
        return 0.0;
    const double pc = pressure(m, Tc, rhoc);
    const double dchi = pc * rho_molar / (rhoc * rhoc) * dchi_bracket;

    const double xi = cm.xi0 * std::pow(dchi / cm.Gamma0, cm.nu / cm.gamma);
    const double y = xi / cm.qd_inverse;
    const double cp = state.cp, cv = state.cv;
    const double omega = 2.0 / kPi * ((cp - cv) / cp * std::atan(y) + cv / cp * y);
    const double rhoc_over_rho = rhoc / rho_molar;
    const double omega0 = 2.0 / kPi * (1.0 - std::exp(-1.0 / (1.0 / y + y * y * rhoc_over_rho * rhoc_over_rho / 3.0)));
    const double rho_mass = rho_molar * m.eos().M; // kg/m^3
    return rho_mass * cp * cm.R0 * kBoltzmann * T * (omega - omega0) / (6.0 * kPi * eta_Pas * xi);
}

} // namespace transport_detail

double viscosity(const Model &m, double T, double rho_molar) {
    if (!valid_state(T, rho_molar))
        return kNaN;
    return viscosity_uPas(m, T, rho_molar) * 1e-6;
}

Transport transport(const Model &m, double T, double rho_molar) {
    if (!valid_state(T, rho_molar))
        return {kNaN, kNaN};
    const double eta = viscosity_uPas(m, T, rho_molar) * 1e-6;
    const double lambda =
        background_conductivity(m, T, rho_molar) + transport_detail::critical_conductivity(m, T, rho_molar, eta);
    return {eta, lambda};
}

double conductivity(const Model &m, double T, double rho_molar) { return transport(m, T, rho_molar).lambda; }

double surface_tension(const Model &m, double T) {
    const SurfaceTensionModel &st = m.set().surface_tension;
    if (std::isnan(T))
        return T;
    if (T >= st.Tc)
        return 0.0;
    return st.sigma0 * std::pow(1.0 - T / st.Tc, st.exponent);
}

} // namespace vuvgen
